#pragma once
// GCC 12, optimising at -O3, reports copies that overlap (-Wrestrict) or that pass the largest
// object (-Wstringop-overflow) inside std::string where a text is put in front of a string just
// made (`" " + combination.InsertFX(0)`) or a short literal replaces a string's text: the size
// checks it inlines lose the string's real length, and no such copy can happen. The statements
// where it says so stand between these two, which turn those two warnings off there and nowhere
// else. Other compilers, which know neither warning, see nothing.
#if defined(__GNUC__) && !defined(__clang__)
#define QORVANE_STRING_FALSE_ALARMS_OFF                                             \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"") \
        _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"")
#define QORVANE_STRING_FALSE_ALARMS_ON _Pragma("GCC diagnostic pop")
#else
#define QORVANE_STRING_FALSE_ALARMS_OFF
#define QORVANE_STRING_FALSE_ALARMS_ON
#endif
