#!/usr/bin/env python3
"""Reads a game's record (NAME.iFiction) as the archives' tools do, with an
XML parser, and checks it against the Treaty of Babel's ifindex: the
namespace, the version, one story with its identification and
bibliographic parts, and only the treaty's element names in them. Prints
each field found as "part/element=text", one a line; exits 1 on the first
fault found.
   check_ifiction.py FILE"""
import sys
import xml.etree.ElementTree as ET

NS = "http://babel.ifarchive.org/protocol/iFiction/"
ALLOWED = {
    "identification": {"ifid", "format", "bafn"},
    "bibliographic": {"title", "author", "language", "headline", "firstpublished", "genre", "group",
                      "description", "series", "seriesnumber", "forgiveness"},
    "cover": {"format", "height", "width", "description"},
}
REQUIRED = {"identification": ["ifid", "format"], "bibliographic": ["title", "author"]}


def fail(message):
    print(f"check_ifiction: {message}", file=sys.stderr)
    sys.exit(1)


def main(path):
    root = ET.parse(path).getroot()
    if root.tag != f"{{{NS}}}ifindex":
        fail(f"the root is {root.tag}, not ifindex in the treaty's namespace")
    if root.get("version") != "1.0":
        fail(f"the ifindex version is {root.get('version')}")
    stories = root.findall(f"{{{NS}}}story")
    if len(stories) != 1:
        fail(f"{len(stories)} stories")
    for part in stories[0]:
        name = part.tag.removeprefix(f"{{{NS}}}")
        if name not in ALLOWED:
            fail(f"a story holds no {part.tag}")
        for element in part:
            element_name = element.tag.removeprefix(f"{{{NS}}}")
            if element_name not in ALLOWED[name]:
                fail(f"{name} holds no {element.tag}")
            text = "".join(element.itertext()) if element_name != "description" else \
                (element.text or "") + "".join(f"<{c.tag.removeprefix('{' + NS + '}')}/>" + (c.tail or "") for c in element)
            print(f"{name}/{element_name}={text}")
        for required in REQUIRED.get(name, []):
            if part.find(f"{{{NS}}}{required}") is None:
                fail(f"{name} lacks {required}")
    for required in REQUIRED:
        if stories[0].find(f"{{{NS}}}{required}") is None:
            fail(f"the story lacks {required}")


if __name__ == "__main__":
    main(sys.argv[1])
