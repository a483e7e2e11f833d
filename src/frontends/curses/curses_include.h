// The wide-character curses, as the full-screen console's sources use it.
#pragma once

#define NCURSES_NOMACROS 1
#ifndef _XOPEN_SOURCE_EXTENDED
// curses declares its wide-character functions when this is defined.
#define _XOPEN_SOURCE_EXTENDED 1  // NOLINT(bugprone-reserved-identifier)
#endif
#if __has_include(<ncursesw/curses.h>)
#include <ncursesw/curses.h>
#else
#include <curses.h>
#endif
