#include "frontends/json/json_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yol::json {
namespace {

// Messages the reader takes, and the "text" field it finds in them.
TEST(JsonReader, ReadsObjectsAndTheirStrings) {
  struct Case {
    std::string message;
    std::string text;
  };
  const std::vector<Case> table = {
      {R"({"type":"line","text":"GET LAMP"})", "GET LAMP"},
      {" \t{ \"text\" : \"a\" , \"n\" : -0.5e+2 }\r\n ", "a"},
      {R"({"text":"\"\\\/\b\f\n\r\t"})", "\"\\/\b\f\n\r\t"},
      {R"({"text":"caf\u00e9 \u20AC \ud83d\ude00"})", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"{\"text\":\"caf\xc3\xa9 \xf0\x9f\x98\x80\"}", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
      {R"({"skipped":{"a":[1,[true,false,null],{"b":"c"}]},"text":"x"})", "x"},
      {R"({"text":""})", ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.message);
    Object object;
    std::string reason;
    ASSERT_TRUE(ReadObject(row.message, object, reason)) << reason;
    const Value* text = object.Find("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->kind, Value::Kind::kString);
    EXPECT_EQ(text->text, row.text);
  }
  Object object;
  std::string reason;
  ASSERT_TRUE(ReadObject(R"({"scan":65,"big":1e999,"list":[],"on":true})", object, reason));
  EXPECT_EQ(object.Find("scan")->number, 65);
  EXPECT_EQ(object.Find("list")->kind, Value::Kind::kArray);
  EXPECT_TRUE(object.Find("on")->boolean);
  EXPECT_GT(object.Find("big")->number, 1e300);
  // Nested objects and arrays are kept, as a RemGlk client's metrics and
  // list of what it supports need.
  ASSERT_TRUE(ReadObject(R"({"metrics":{"width":800,"inner":{"a":"b"}},"support":["timer",[2]]})", object, reason));
  const Value* metrics = object.Find("metrics");
  ASSERT_EQ(metrics->kind, Value::Kind::kObject);
  EXPECT_EQ(metrics->object->Find("width")->number, 800);
  EXPECT_EQ(metrics->object->Find("inner")->object->Find("a")->text, "b");
  const Value* support = object.Find("support");
  ASSERT_EQ(support->kind, Value::Kind::kArray);
  ASSERT_EQ(support->items->size(), 2u);
  EXPECT_EQ((*support->items)[0].text, "timer");
  EXPECT_EQ((*(*support->items)[1].items)[0].number, 2);
}

TEST(JsonReader, RefusesAnythingElseWithAReason) {
  const std::vector<std::string> table = {
      "",
      "look",
      "[]",
      R"("text")",
      "{",
      R"({"text":"a",})",
      R"({"text" "a"})",
      R"({text:"a"})",
      R"({"text":'a'})",
      R"({"a":1}{})",
      R"({"a":01})",
      R"({"a":1.})",
      R"({"a":.5})",
      R"({"a":1e})",
      R"({"a":-})",
      R"({"a":tru})",
      R"({"a":"\x"})",
      R"({"a":"\u12"})",
      R"({"a":"\ud83d"})",
      R"({"a":"\ude00"})",
      R"({"a":"\ud83d\u0041"})",
      "{\"a\":\"\x01\"}",
      "{\"a\":\"\xff\"}",
      "{\"a\":\"\xc0\xaf\"}",          // an overlong form of "/"
      "{\"a\":\"\xed\xa0\x80\"}",      // a surrogate written as UTF-8
      "{\"a\":\"\xf4\x90\x80\x80\"}",  // past U+10FFFF
      "{\"a\":\"\xe2\x82\"}",          // cut short
      R"({"a":1,"a":2})",
      R"({"a":"unterminated)",
      std::string(R"({"a":)") + std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']') + "}",
  };
  for (const auto& message : table) {
    SCOPED_TRACE(message);
    Object object;
    std::string reason;
    EXPECT_FALSE(ReadObject(message, object, reason));
    EXPECT_FALSE(reason.empty());
    // Some rows fail only after a field has been read, such as the trailing comma or the repeated
    // name, so this catches a partly filled object being handed back.
    EXPECT_TRUE(object.fields.empty());
  }
  // One level less than the limit is still read.
  Object object;
  std::string reason;
  // The outer object is a level too: kMaxDepth - 1 arrays inside it make kMaxDepth levels, and the
  // table's last row has one more.
  EXPECT_TRUE(ReadObject(std::string(R"({"a":)") + std::string(kMaxDepth - 1, '[') +
                             std::string(kMaxDepth - 1, ']') + "}",
                         object, reason))
      << reason;
}

TEST(JsonReader, QuotesTextsSoThatTheyReadBack) {
  const std::string text = "say \"hi\"\\ \n\r\t\x01\x7f caf\xc3\xa9";
  // Quote supplies the outer quotation marks, escapes 0x7f as well as 0x01, and passes the UTF-8
  // bytes of é through.
  EXPECT_EQ(Quote(text), R"("say \"hi\"\\ \n\r\t\u0001\u007f caf)" "\xc3\xa9\"");
  Object object;
  std::string reason;
  ASSERT_TRUE(ReadObject("{\"t\":" + Quote(text) + "}", object, reason)) << reason;
  EXPECT_EQ(object.Find("t")->text, text);
}

}  // namespace
}  // namespace yol::json
