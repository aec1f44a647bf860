#pragma once
// The window tests of a subsystem are built into one program: each test file keeps its plain
// QTEST_MAIN, which here registers the file's test instead of defining main(), and the
// program's main() runs the test of the file named on its command line (every one when none is
// named). CTest starts the program once per file, so each test still has a process of its own.
// This header is force-included into each test file, before the file's own includes.
#include <QApplication>
#include <QtTest>

namespace qorvane::window_tests {

using Entry = int (*)(int argc, char* argv[]);

// Keeps the entry of the test file `file` (its __FILE__); returns true.
bool Register(const char* file, Entry entry);

}  // namespace qorvane::window_tests

// The registration's name is the test class's own, so that several test files can share a
// translation unit.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                  \
    static const bool qorvaneRegistered##TestObject = ::qorvane::window_tests::Register(      \
        __FILE__, [](int argc, char* argv[]) -> int {                                        \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();               \
            __VA_ARGS__                                                                       \
            TestObject tc;                                                                    \
            QTEST_SET_MAIN_SOURCE_PATH                                                        \
            return QTest::qExec(&tc, argc, argv);                                             \
        });
