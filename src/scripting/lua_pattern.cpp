/*
 * Provides string.find, match, gmatch and gsub on a backtracking matcher that counts its work and
 * regularly checks the run's limits. Each function prepares a Matcher for one subject and pattern,
 * restarts it before each starting point, calls match() and then reads the captures, which hold
 * only until the next restart. The Matcher keeps bare pointers into Lua strings, so those strings
 * must stay referenced while it is in use. Bad patterns and exceeded bounds leave through Lua
 * errors.
 */
#include "scripting/lua_pattern.h"

#include <cctype>
#include <cstddef>
#include <cstring>

#include "scripting/run_limits.h"

namespace brevino {
namespace {

constexpr int MAX_CAPTURES = 32;
// Both marks are negative so that they cannot be confused with the length of a closed capture,
// which is 0 or more.
constexpr std::ptrdiff_t CAPTURE_OPEN = -1;
constexpr std::ptrdiff_t CAPTURE_POSITION = -2;
// Bounds the nesting of match() calls and so the C++ stack; items handled by the loop inside
// match() use up none of it.
constexpr int MAX_DEPTH = 200;
constexpr char ESCAPE = '%';
constexpr const char* SPECIALS = "^$*+?.([%-";
// Steps of work between two checks of the run's limits.
constexpr unsigned CHECK_EVERY = 1u << 12;

// The <cctype> functions and the range comparisons need values from 0 to 255, while a plain char
// may be negative.
unsigned char byte(char c) {
    return static_cast<unsigned char>(c);
}

bool class_matches(int c, int class_letter) {
    bool result = false;
    switch (std::tolower(class_letter)) {
        case 'a':
            result = std::isalpha(c);
            break;
        case 'c':
            result = std::iscntrl(c);
            break;
        case 'd':
            result = std::isdigit(c);
            break;
        case 'g':
            result = std::isgraph(c);
            break;
        case 'l':
            result = std::islower(c);
            break;
        case 'p':
            result = std::ispunct(c);
            break;
        case 's':
            result = std::isspace(c);
            break;
        case 'u':
            result = std::isupper(c);
            break;
        case 'w':
            result = std::isalnum(c);
            break;
        case 'x':
            result = std::isxdigit(c);
            break;
        default:
            // Not a class letter, so the escaped character stands for itself: "%." matches only a
            // dot.
            return class_letter == c;
    }
    // An upper-case letter negates its class: 'D' computes the digit test and returns the
    // opposite.
    return std::isupper(class_letter) ? !result : result;
}

// `p` at the '[' of a set whose closing ']' is at `end`.
bool set_matches(int c, const char* p, const char* end) {
    // The answer to give when a member of the set fits; a leading '^' turns it round.
    bool wanted = true;
    if (*(p + 1) == '^') {
        wanted = false;
        ++p;
    }
    while (++p < end) {
        if (*p == ESCAPE) {
            ++p;
            if (class_matches(c, byte(*p))) {
                return wanted;
            }
        } else if (*(p + 1) == '-' && p + 2 < end) {
            // `p` moves to the upper end of the range, leaving the lower end at p - 2. In "[a-]"
            // the '-' stands just before `end`, so no range is formed and both characters are
            // literal.
            p += 2;
            if (byte(*(p - 2)) <= c && c <= byte(*p)) {
                return wanted;
            }
        } else if (byte(*p) == c) {
            return wanted;
        }
    }
    return !wanted;
}

// The state of one match. Trivially destructible: `gmatch` keeps it in a
// Lua userdata, and a Lua error may leave it at any point.
struct Matcher {
    // Renewed on each gmatch step, because the iterator may be resumed from another coroutine.
    lua_State* L;
    const char* subject;
    const char* subject_end;
    const char* pattern_end;
    // How many nested match() calls are still allowed.
    int depth;
    // Number of captures begun so far; entries from this index on are stale.
    int level;
    // Counted across restarts, so that many short attempts also add up to a check.
    unsigned steps;
    struct {
        const char* start;
        std::ptrdiff_t length;
    } captures[MAX_CAPTURES];

    void prepare(lua_State* state, const char* s, std::size_t size, const char* p,
                 std::size_t pattern_size) {
        L = state;
        subject = s;
        subject_end = s + size;
        pattern_end = p + pattern_size;
        steps = 0;
        restart();
    }
    // Needed before each new attempt, because a successful match leaves its captures in place.
    void restart() {
        level = 0;
        depth = MAX_DEPTH;
    }
    void step(unsigned work = 1) {
        const unsigned before = steps;
        steps += work;
        // Compares quotients, since one call may jump over a multiple: going from 4090 to 4100
        // crosses 4096 and triggers a check.
        if (steps / CHECK_EVERY != before / CHECK_EVERY) {
            check_run_limits(L);
        }
    }

    int capture_index(int letter) {
        const int index = letter - '1';
        // '1' is index 0, so "%0" gives -1 and is refused, as is a reference to a capture that is
        // still open.
        if (index < 0 || index >= level || captures[index].length == CAPTURE_OPEN) {
            return luaL_error(L, "invalid capture index %%%d", index + 1);
        }
        return index;
    }
    int capture_to_close() {
        // Searches backwards because ')' closes the innermost open capture: in "(a(b))" index 1
        // closes first, then index 0.
        for (int index = level - 1; index >= 0; --index) {
            if (captures[index].length == CAPTURE_OPEN) {
                return index;
            }
        }
        return luaL_error(L, "invalid pattern capture");
    }
    // Returns the position just after one single-character item, where a repetition sign may
    // stand: one character on for "a", two for "%d", after the ']' for a set.
    const char* class_end(const char* p) {
        switch (*p++) {
            case ESCAPE:
                if (p == pattern_end) {
                    luaL_error(L, "malformed pattern (ends with '%%')");
                }
                return p + 1;
            case '[':
                if (*p == '^') {
                    ++p;
                }
                // The body runs before ']' is tested, so a ']' directly after "[" or "[^" is a
                // member of the set: "[]]" matches a closing bracket.
                do {
                    if (p == pattern_end) {
                        luaL_error(L, "malformed pattern (missing ']')");
                    }
                    if (*(p++) == ESCAPE && p < pattern_end) {
                        ++p;
                    }
                } while (*p != ']');
                return p + 1;
            default:
                return p;
        }
    }
    bool single(const char* s, const char* p, const char* ep) {
        // Each character test counts as one step, which is what keeps long repetitions within
        // reach of the limits.
        step();
        if (s >= subject_end) {
            return false;
        }
        const int c = byte(*s);
        switch (*p) {
            case '.':
                return true;
            case ESCAPE:
                return class_matches(c, byte(*(p + 1)));
            case '[':
                // `ep` is just past the item, so ep - 1 is the closing ']'.
                return set_matches(c, p, ep - 1);
            default:
                return byte(*p) == c;
        }
    }
    const char* balance(const char* s, const char* p) {
        if (p >= pattern_end - 1) {
            luaL_error(L, "malformed pattern (missing arguments to '%%b')");
        }
        if (s >= subject_end || *s != *p) {
            return nullptr;
        }
        const char open = *p;
        const char close = *(p + 1);
        int count = 1;
        while (++s < subject_end) {
            step();
            // The closing character is tested first, so a pair of equal characters ends at the
            // next one. For "%b()" on "(a(b))" the count goes 1, 2, 1, 0 and the match covers all
            // six characters.
            if (*s == close) {
                if (--count == 0) {
                    return s + 1;
                }
            } else if (*s == open) {
                ++count;
            }
        }
        return nullptr;
    }
    const char* max_expand(const char* s, const char* p, const char* ep) {
        std::ptrdiff_t count = 0;
        while (single(s + count, p, ep)) {
            ++count;
        }
        // Greedy: takes as many as fit, then gives them back one at a time until the rest matches.
        // For ".*b" on "abc" the count starts at 3 and the rest matches at 1. Zero is tried as
        // well; for '+' the caller has already passed one character.
        for (; count >= 0; --count) {
            if (const char* result = match(s + count, ep + 1)) {
                return result;
            }
        }
        return nullptr;
    }
    const char* min_expand(const char* s, const char* p, const char* ep) {
        while (true) {
            // Tries the rest of the pattern before taking another character, so the shortest
            // repetition wins.
            if (const char* result = match(s, ep + 1)) {
                return result;
            }
            if (!single(s, p, ep)) {
                return nullptr;
            }
            ++s;
        }
    }
    const char* start_capture(const char* s, const char* p, std::ptrdiff_t what) {
        if (level >= MAX_CAPTURES) {
            luaL_error(L, "too many captures");
        }
        captures[level].start = s;
        captures[level].length = what;
        ++level;
        // The rest of the pattern is matched inside this call, so on failure the capture can be
        // withdrawn before the caller tries another way.
        const char* result = match(s, p);
        if (result == nullptr) {
            --level;
        }
        return result;
    }
    const char* end_capture(const char* s, const char* p) {
        const int index = capture_to_close();
        captures[index].length = s - captures[index].start;
        const char* result = match(s, p);
        if (result == nullptr) {
            // Opened again on failure, so that a different end can be tried for the same capture.
            captures[index].length = CAPTURE_OPEN;
        }
        return result;
    }
    const char* back_reference(const char* s, int letter) {
        const int index = capture_index(letter);
        // The mark of a position capture becomes a huge size here, so the length test below fails
        // and nothing matches.
        const auto length = static_cast<std::size_t>(captures[index].length);
        // The comparison may cover many bytes in one go, so it is charged one extra step for each
        // 64.
        step(1 + static_cast<unsigned>(length / 64));
        if (static_cast<std::size_t>(subject_end - s) >= length &&
            std::memcmp(captures[index].start, s, length) == 0) {
            return s + length;
        }
        return nullptr;
    }
    const char* frontier(const char* s, const char* p) {
        if (*p != '[') {
            luaL_error(L, "missing '[' after '%%f' in pattern");
        }
        const char* ep = class_end(p);
        // Before the start and after the end of the subject a zero byte is assumed. With "%f[%w]"
        // at the start of "cat" the previous byte is outside the set and 'c' is inside, so it
        // matches without consuming anything.
        const int previous = s == subject ? 0 : byte(*(s - 1));
        const int current = s < subject_end ? byte(*s) : 0;
        if (!set_matches(previous, p, ep - 1) && set_matches(current, p, ep - 1)) {
            return ep;
        }
        return nullptr;
    }

    // Lua's matcher: the end of the match of pattern `p` at `s`, or null.
    const char* match(const char* s, const char* p) {
        // Taken here and given back at the single exit below; if an error skips that exit,
        // restart() sets the depth anew.
        if (depth-- == 0) {
            luaL_error(L, "pattern too complex");
        }
        step();
        // Branches that handle one item continue with the loop; those whose helper has already
        // matched the rest of the pattern break out.
        while (s != nullptr && p != pattern_end) {
            if (*p == '(') {
                s = *(p + 1) == ')' ? start_capture(s, p + 2, CAPTURE_POSITION)
                                    : start_capture(s, p + 1, CAPTURE_OPEN);
                break;
            }
            if (*p == ')') {
                s = end_capture(s, p + 1);
                break;
            }
            // Only a '$' at the very end of the pattern is an anchor; elsewhere it is an ordinary
            // character.
            if (*p == '$' && p + 1 == pattern_end) {
                s = s == subject_end ? s : nullptr;
                break;
            }
            if (*p == ESCAPE && *(p + 1) == 'b') {
                s = balance(s, p + 2);
                // Skips "%b" and its two delimiters; if there was no match, `s` is null and the
                // loop ends.
                p += 4;
                continue;
            }
            if (*p == ESCAPE && *(p + 1) == 'f') {
                p = frontier(s, p + 2);
                // A failed frontier returns null for the pattern, so the subject is set to null to
                // end the loop.
                if (p == nullptr) {
                    s = nullptr;
                }
                continue;
            }
            if (*p == ESCAPE && std::isdigit(byte(*(p + 1)))) {
                s = back_reference(s, byte(*(p + 1)));
                p += 2;
                continue;
            }
            const char* ep = class_end(p);
            if (!single(s, p, ep)) {
                // These signs allow zero repetitions, so the item is skipped and the same place is
                // tried with what follows.
                if (*ep == '*' || *ep == '?' || *ep == '-') {
                    p = ep + 1;
                    continue;
                }
                s = nullptr;
                break;
            }
            if (*ep == '?') {
                // Tries with the character first and, if the rest then fails, goes on without it.
                if (const char* result = match(s + 1, ep + 1)) {
                    s = result;
                    break;
                }
                p = ep + 1;
                continue;
            }
            if (*ep == '+' || *ep == '*') {
                // For '+' the test above has matched one character already, so the expansion
                // starts after it.
                s = max_expand(*ep == '+' ? s + 1 : s, p, ep);
                break;
            }
            if (*ep == '-') {
                s = min_expand(s, p, ep);
                break;
            }
            ++s;
            p = ep;
        }
        ++depth;
        return s;
    }

    // Capture `index` (the whole match for index 0 without captures);
    // pushes position captures and returns CAPTURE_POSITION for them.
    std::ptrdiff_t capture(int index, const char* s, const char* e, const char** start) {
        // Without captures, index 0 means the whole match, which is why "%1" works in a
        // replacement for a pattern that has none.
        if (index >= level) {
            if (index != 0) {
                luaL_error(L, "invalid capture index %%%d", index + 1);
            }
            *start = s;
            return e - s;
        }
        const std::ptrdiff_t length = captures[index].length;
        *start = captures[index].start;
        // The pattern ended before this capture was closed, as with "(a".
        if (length == CAPTURE_OPEN) {
            luaL_error(L, "unfinished capture");
        } else if (length == CAPTURE_POSITION) {
            lua_pushinteger(L, (captures[index].start - subject) + 1);
        }
        return length;
    }
    void push_capture(int index, const char* s, const char* e) {
        const char* start = nullptr;
        const std::ptrdiff_t length = capture(index, s, e, &start);
        if (length != CAPTURE_POSITION) {
            lua_pushlstring(L, start, static_cast<std::size_t>(length));
        }
    }
    int push_captures(const char* s, const char* e) {
        // find passes null for `s`: it returns the bounds itself, so without captures nothing more
        // is pushed.
        const int count = (level == 0 && s != nullptr) ? 1 : level;
        luaL_checkstack(L, count, "too many captures");
        for (int index = 0; index < count; ++index) {
            push_capture(index, s, e);
        }
        return count;
    }
};

bool has_specials(const char* p, std::size_t size) {
    std::size_t at = 0;
    // strpbrk stops at a zero byte, which a Lua string may contain, so the search resumes after
    // each one until the whole pattern is covered.
    do {
        if (std::strpbrk(p + at, SPECIALS) != nullptr) {
            return true;
        }
        at += std::strlen(p + at) + 1;
    } while (at <= size);
    return false;
}

std::size_t start_index(lua_Integer position, std::size_t size) {
    if (position > 0) {
        return static_cast<std::size_t>(position);
    }
    if (position == 0 || position < -static_cast<lua_Integer>(size)) {
        return 1;
    }
    // Negative positions count from the end: -2 with size 5 gives 4. A position before the start
    // gives 1 above, while one past the end is left for the caller to handle.
    return size + static_cast<std::size_t>(position) + 1;
}

// A plain search that counts its work, since the naive search is quadratic.
const char* plain_find(Matcher& matcher, const char* s, std::size_t size, const char* p,
                       std::size_t pattern_size) {
    if (pattern_size == 0) {
        return s;
    }
    if (pattern_size > size) {
        return nullptr;
    }
    // The last place where the pattern still fits, which keeps memcmp inside the subject.
    const char* const last = s + (size - pattern_size);
    while (s <= last) {
        const auto* first =
            static_cast<const char*>(std::memchr(s, *p, static_cast<std::size_t>(last - s) + 1));
        if (first == nullptr) {
            return nullptr;
        }
        matcher.step(1 + static_cast<unsigned>(pattern_size / 64));
        if (std::memcmp(first + 1, p + 1, pattern_size - 1) == 0) {
            return first;
        }
        s = first + 1;
    }
    return nullptr;
}

int find_or_match(lua_State* L, bool find) {
    std::size_t size = 0;
    std::size_t pattern_size = 0;
    const char* s = luaL_checklstring(L, 1, &size);
    const char* p = luaL_checklstring(L, 2, &pattern_size);
    const std::size_t init = start_index(luaL_optinteger(L, 3, 1), size) - 1;
    // A start equal to the size is allowed, so an empty match just after the last character can be
    // found.
    if (init > size) {
        luaL_pushfail(L);
        return 1;
    }
    Matcher matcher;
    if (find && (lua_toboolean(L, 4) || !has_specials(p, pattern_size))) {
        matcher.prepare(L, s, size, p, pattern_size);
        if (const char* found = plain_find(matcher, s + init, size - init, p, pattern_size)) {
            lua_pushinteger(L, (found - s) + 1);
            // The end is inclusive and counted from 1: a text of three characters found at offset
            // 2 gives 3 and 5.
            lua_pushinteger(L, static_cast<lua_Integer>((found - s) + pattern_size));
            return 2;
        }
        luaL_pushfail(L);
        return 1;
    }
    const bool anchored = *p == '^';
    if (anchored) {
        ++p;
        --pattern_size;
    }
    matcher.prepare(L, s, size, p, pattern_size);
    const char* at = s + init;
    // The subject's end is tried as a start too, since a pattern may match nothing there. An
    // anchored pattern gets one attempt only.
    do {
        matcher.restart();
        if (const char* end = matcher.match(at, p)) {
            if (find) {
                lua_pushinteger(L, (at - s) + 1);
                lua_pushinteger(L, end - s);
                return matcher.push_captures(nullptr, nullptr) + 2;
            }
            return matcher.push_captures(at, end);
        }
    } while (at++ < matcher.subject_end && !anchored);
    luaL_pushfail(L);
    return 1;
}

int find(lua_State* L) {
    return find_or_match(L, true);
}
int match(lua_State* L) {
    return find_or_match(L, false);
}

// Lives in a Lua userdata without a finalizer, so it must need no destructor.
struct GlobalMatch {
    Matcher matcher;
    const char* at;
    const char* pattern;
    const char* last_match;
};

int next_global_match(lua_State* L) {
    auto* state = static_cast<GlobalMatch*>(lua_touserdata(L, lua_upvalueindex(3)));
    Matcher& matcher = state->matcher;
    matcher.L = L;
    for (const char* at = state->at; at <= matcher.subject_end; ++at) {
        matcher.restart();
        const char* end = matcher.match(at, state->pattern);
        // Refuses an empty match that ends where the last one did. "a*" on "ab" gives "a", skips
        // the empty match at offset 1 and gives an empty one at the end.
        if (end != nullptr && end != state->last_match) {
            state->at = state->last_match = end;
            return matcher.push_captures(at, end);
        }
    }
    // Returning no value ends the script's for loop.
    return 0;
}

int gmatch(lua_State* L) {
    std::size_t size = 0;
    std::size_t pattern_size = 0;
    const char* s = luaL_checklstring(L, 1, &size);
    const char* p = luaL_checklstring(L, 2, &pattern_size);
    std::size_t init = start_index(luaL_optinteger(L, 3, 1), size) - 1;
    // The subject and pattern stay on the closure, so they outlive the
    // pointers into them.
    lua_settop(L, 2);
    auto* state = static_cast<GlobalMatch*>(lua_newuserdatauv(L, sizeof(GlobalMatch), 0));
    if (init > size) {
        // One past the last valid start, so the iterator's loop condition fails on its first call.
        init = size + 1;
    }
    // No '^' is stripped here, so in gmatch it matches as an ordinary character.
    state->matcher.prepare(L, s, size, p, pattern_size);
    state->at = s + init;
    state->pattern = p;
    state->last_match = nullptr;
    lua_pushcclosure(L, next_global_match, 3);
    return 1;
}

// Appends the replacement text (argument 3) for the match s..e.
void add_text(Matcher& matcher, luaL_Buffer& buffer, const char* s, const char* e) {
    lua_State* L = matcher.L;
    std::size_t size = 0;
    // A number given as the replacement is converted to a string in its stack slot, which keeps
    // the text alive during the loop.
    const char* text = lua_tolstring(L, 3, &size);
    while (const auto* p = static_cast<const char*>(std::memchr(text, ESCAPE, size))) {
        matcher.step(1 + static_cast<unsigned>((p - text) / 64));
        luaL_addlstring(&buffer, text, static_cast<std::size_t>(p - text));
        ++p;
        if (*p == ESCAPE) {
            luaL_addchar(&buffer, *p);
        } else if (*p == '0') {
            luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        } else if (std::isdigit(byte(*p))) {
            const char* start = nullptr;
            const std::ptrdiff_t length = matcher.capture(*p - '1', s, e, &start);
            if (length == CAPTURE_POSITION) {
                // capture() has pushed the position as an integer; this appends it and pops it.
                luaL_addvalue(&buffer);
            } else {
                luaL_addlstring(&buffer, start, static_cast<std::size_t>(length));
            }
        } else {
            luaL_error(L, "invalid use of '%c' in replacement string", ESCAPE);
        }
        // Counts off everything up to and including the character after '%'. In "a%0b" that is
        // three of the four, leaving "b".
        size -= static_cast<std::size_t>(p + 1 - text);
        text = p + 1;
    }
    luaL_addlstring(&buffer, text, size);
}

// Appends the replacement for the match s..e; whether it changed anything.
bool add_replacement(Matcher& matcher, luaL_Buffer& buffer, const char* s, const char* e,
                     int kind) {
    // The buffer may keep a slot on top of the stack, so whatever is pushed here must be popped or
    // appended before the buffer is used in another way.
    lua_State* L = matcher.L;
    if (kind == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        const int count = matcher.push_captures(s, e);
        lua_call(L, count, 1);
    } else if (kind == LUA_TTABLE) {
        matcher.push_capture(0, s, e);
        lua_gettable(L, 3);
    } else {
        add_text(matcher, buffer, s, e);
        return true;
    }
    // nil or false keeps the matched text, and the result tells gsub that nothing was altered.
    if (!lua_toboolean(L, -1)) {
        lua_pop(L, 1);
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        return false;
    }
    if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(&buffer);
    return true;
}

int gsub(lua_State* L) {
    std::size_t size = 0;
    std::size_t pattern_size = 0;
    const char* s = luaL_checklstring(L, 1, &size);
    const char* p = luaL_checklstring(L, 2, &pattern_size);
    const int kind = lua_type(L, 3);
    // The default allows for each possible match: an empty pattern on "abc" matches four times,
    // the end included.
    const lua_Integer most = luaL_optinteger(L, 4, static_cast<lua_Integer>(size) + 1);
    luaL_argexpected(
        L,
        kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE,
        3, "string/function/table");
    const bool anchored = *p == '^';
    if (anchored) {
        ++p;
        --pattern_size;
    }
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    Matcher matcher;
    matcher.prepare(L, s, size, p, pattern_size);
    const char* last_match = nullptr;
    lua_Integer count = 0;
    bool changed = false;
    while (count < most) {
        matcher.restart();
        const char* end = matcher.match(s, p);
        // A match ending where the last one ended is refused, which prevents an empty match right
        // after a replacement and an endless loop.
        if (end != nullptr && end != last_match) {
            ++count;
            // The call stands before `|| changed` so that it still runs once something has
            // changed.
            changed = add_replacement(matcher, buffer, s, end, kind) || changed;
            s = last_match = end;
        } else if (s < matcher.subject_end) {
            luaL_addchar(&buffer, *s++);
        } else {
            break;
        }
        if (anchored) {
            break;
        }
    }
    // With no change the original string is returned and the buffer's contents are dropped.
    if (!changed) {
        lua_pushvalue(L, 1);
    } else {
        // Adds the part not yet examined, which remains after an anchored match or when the
        // maximum count is reached.
        luaL_addlstring(&buffer, s, static_cast<std::size_t>(matcher.subject_end - s));
        luaL_pushresult(&buffer);
    }
    lua_pushinteger(L, count);
    return 2;
}

}  // namespace

void install_lua_patterns(lua_State* L) {
    static constexpr luaL_Reg FUNCTIONS[] = {
        {"find", find}, {"match", match}, {"gmatch", gmatch}, {"gsub", gsub}, {nullptr, nullptr}};
    // Overwrites the entries of the table on top of the stack, so the caller must have pushed the
    // `string` library there.
    luaL_setfuncs(L, FUNCTIONS, 0);
}

}  // namespace brevino
