#include "tools/bank_encipher/bank_check.hpp"

#include <map>
#include <set>

#include "platform/text/utf8.hpp"

namespace bank_encipher {

namespace {

// Keeps empty pieces, so n separators give n + 1 parts: "a||b" gives "a", "" and "b", and an empty
// text gives one empty part. The result therefore has at least one element, which lets callers
// take [0] without a test.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = text.find(sep, pos);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(pos));
            return parts;
        }
        parts.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

// Takes the index from 0 and prints the line number from 1.
std::string at(std::size_t lineIndex) {
    return "line " + std::to_string(lineIndex + 1) + ": ";
}

// Problems every bank shares; returns its lines, the empty piece after a final line feed dropped
// when the bank must end with one.
std::vector<std::string_view> commonLines(std::string_view text, bool endsWithLineFeed, std::size_t maxLines,
                                          std::vector<std::string>& problems) {
    // Returning here also keeps text.back() below from being called on an empty view, which is
    // undefined.
    if (text.empty()) {
        problems.push_back("the bank is empty");
        return {};
    }
    const bool hasFinalLineFeed = text.back() == '\n';
    if (endsWithLineFeed && !hasFinalLineFeed) problems.push_back("the bank must end with a line feed");
    if (!endsWithLineFeed && hasFinalLineFeed) problems.push_back("the bank must not end with a line feed");
    if (hasFinalLineFeed) text.remove_suffix(1);
    auto lines = split(text, '\n');
    if (lines.size() > maxLines) {
        problems.push_back("the bank has " + std::to_string(lines.size()) +
                           " lines, the game holds at most " + std::to_string(maxLines));
    }
    // Faulty and empty lines stay in the result, so an index keeps matching its line number; the
    // callers pass over the empty ones themselves.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) problems.push_back(at(i) + "empty line");
        if (lines[i].find('\r') != std::string_view::npos) problems.push_back(at(i) + "carriage return");
        // Match messages carry bank texts in "#"-separated parts.
        if (lines[i].find('#') != std::string_view::npos) problems.push_back(at(i) + "\"#\" in a text");
    }
    return lines;
}

// False tells the caller to leave the line, since what follows reads fields at fixed positions.
bool checkFieldCount(std::size_t i, const std::vector<std::string_view>& fields, std::size_t expected,
                     std::vector<std::string>& problems) {
    if (fields.size() == expected) return true;
    problems.push_back(at(i) + std::to_string(fields.size()) + " fields, expected " +
                       std::to_string(expected));
    return false;
}

void checkNoEmptyField(std::size_t i, const std::vector<std::string_view>& fields,
                       std::vector<std::string>& problems) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (fields[f].empty()) problems.push_back(at(i) + "field " + std::to_string(f + 1) + " is empty");
    }
}

char32_t toUpperLetter(char32_t c) {
    // The small and capital ASCII letters lie 32 apart: "a" is 97 and "A" is 65. Characters that
    // no case covers, capitals among them, come back unchanged.
    if (c >= U'a' && c <= U'z') return c - 32;
    switch (c) {
        case U'č':
            return U'Č';
        case U'ć':
            return U'Ć';
        case U'đ':
            return U'Đ';
        case U'š':
            return U'Š';
        case U'ž':
            return U'Ž';
        default:
            return c;
    }
}

// The letters and the space of the associations answer keyboard.
bool typeable(char32_t upper) {
    static const std::u32string keys = U"QWERTYUIOPASDFGHJKLĐZXCVBNMŠČĆŽ ";
    return keys.find(upper) != std::u32string::npos;
}

// Counted in characters, not bytes. The message in checkAnswer spells the number out, so the two
// have to change together.
constexpr std::size_t kMaxTypedChars = 26;

void checkAnswer(std::size_t i, std::size_t field, std::string_view answer,
                 std::vector<std::string>& problems) {
    const std::string where =
        at(i) + "field " + std::to_string(field) + " answer \"" + std::string(answer) + "\" ";
    // An empty answer has no front() or back() to look at, so the check ends here.
    if (answer.empty()) {
        problems.push_back(where + "is empty");
        return;
    }
    // Answers are cut at the bare comma, so a list written "more, ocean" yields " ocean" and is
    // reported here.
    if (answer.front() == ' ' || answer.back() == ' ')
        problems.push_back(where + "begins or ends with a space");
    const auto chars = wordtext::decodeUtf8(answer);
    if (chars.size() > kMaxTypedChars) problems.push_back(where + "is longer than 26 characters");
    // Letters are raised to capitals first because the keyboard string holds only capitals. Broken
    // UTF-8 decodes to the replacement character, which is not on the keyboard, so it is caught
    // here as well. One report per answer is enough, hence the break.
    for (char32_t c : chars) {
        if (!typeable(toUpperLetter(c))) {
            problems.push_back(where + "cannot be typed on the answer keyboard");
            break;
        }
    }
}

}  // namespace

std::vector<std::string> checkQuizBank(std::string_view text) {
    std::vector<std::string> problems;
    const auto lines = commonLines(text, false, 8999, problems);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const auto fields = split(lines[i], '|');
        if (!checkFieldCount(i, fields, 6, problems)) continue;
        checkNoEmptyField(i, fields, problems);
        // The quiz scenes wrap the longest question and answer that may be written within their
        // panels and buttons; a longer text would run out of them.
        for (std::size_t f = 0; f < fields.size(); ++f) {
            // Field 1 holds the number of the right answer and has its own test below. Empty
            // fields were reported above and have no front() or back().
            if (f == 1 || fields[f].empty()) continue;
            const std::size_t limit = f == 0 ? kMaxQuestionChars : kMaxAnswerChars;
            // The limit is on decoded characters, so "ž" counts once although it takes two bytes.
            if (wordtext::decodeUtf8(fields[f]).size() > limit)
                problems.push_back(at(i) + "field " + std::to_string(f + 1) + " is longer than " +
                                   std::to_string(limit) + " characters");
            if (fields[f].front() == ' ' || fields[f].back() == ' ')
                problems.push_back(at(i) + "field " + std::to_string(f + 1) + " begins or ends with a space");
        }
        const auto right = fields[1];
        // The length is tested first, so right[0] is read only when there is exactly one byte.
        // "0", "12" and " 1" are all refused.
        if (right.size() != 1 || right[0] < '1' || right[0] > '4') {
            problems.push_back(at(i) + "the right answer must be a number from 1 to 4");
        }
        // Fields 2 to 5 are the answers. They are compared byte for byte, so "Da" and "da" count
        // as different.
        const std::set<std::string_view> answers(fields.begin() + 2, fields.end());
        if (answers.size() != 4) problems.push_back(at(i) + "two answers are the same");
    }
    return problems;
}

namespace {

// A board shows one half; the game counts a pick as right when the row's left item and the picked
// right item form any of the set's 16 pairs. A row that another pair makes right with a second
// item of the same board has two right answers, one of which belongs to another row.
void checkOneAnswerPerRow(std::size_t i, const std::vector<std::string_view>& fields,
                          std::vector<std::string>& problems) {
    // Holds the pairs of both halves, because a pair from the other half can also make a row of
    // this board right.
    std::set<std::string_view> pairs(fields.begin() + 1, fields.end());
    for (int half = 0; half < 2; ++half) {
        std::vector<std::pair<std::string_view, std::string_view>> board;
        for (int k = 1; k <= 8; ++k) {
            // Field 0 is the heading, so half 0 reads fields 1 to 8 and half 1 reads fields 9 to
            // 16.
            const auto parts = split(fields[static_cast<std::size_t>(half * 8 + k)], '=');
            // checkPairsBank has already reported a malformed pair by the time it calls this, so
            // no message is added.
            if (parts.size() != 2) return;
            board.emplace_back(parts[0], parts[1]);
        }
        for (const auto& [left, right] : board) {
            for (const auto& [otherLeft, otherRight] : board) {
                // Skips the row's own right item. With A=x and B=y in the first half and A=y in
                // the second, the row of A finds y on its board and "A=y" among the pairs, so A is
                // reported as right with both x and y.
                if (otherRight == right) continue;
                if (pairs.count(std::string(left) + "=" + std::string(otherRight))) {
                    problems.push_back(at(i) + "half " + std::to_string(half + 1) + ": \"" +
                                       std::string(left) + "\" is right with \"" + std::string(right) +
                                       "\" and \"" + std::string(otherRight) + "\"");
                }
            }
        }
    }
}

}  // namespace

std::vector<std::string> checkPairsBank(std::string_view text) {
    std::vector<std::string> problems;
    const auto lines = commonLines(text, false, 399, problems);
    // Each set once: the same 16 pairs, in any order, on two lines is one set played twice as often.
    std::vector<std::pair<std::set<std::string_view>, std::size_t>> seen;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const auto fields = split(lines[i], '|');
        if (!checkFieldCount(i, fields, 17, problems)) continue;
        checkNoEmptyField(i, fields, problems);
        for (int half = 0; half < 2; ++half) {
            std::set<std::string_view> lefts, rights;
            for (int k = 1; k <= 8; ++k) {
                // Serves as both field index and pair number: pair 9 opens the second half, though
                // checkNoEmptyField would call it field 10.
                const std::size_t f = static_cast<std::size_t>(half * 8 + k);
                const auto parts = split(fields[f], '=');
                // A pair with no "=" gives one part and "a=b=c" gives three, so both are refused.
                if (parts.size() != 2 || parts[0].empty() || parts[1].empty()) {
                    problems.push_back(at(i) + "pair " + std::to_string(f) + " must be \"<left>=<right>\"");
                    continue;
                }
                lefts.insert(parts[0]);
                rights.insert(parts[1]);
            }
            // Two equal items in one column would show two rows the player cannot tell apart.
            if (lefts.size() != 8 || rights.size() != 8) {
                problems.push_back(at(i) + "half " + std::to_string(half + 1) + " repeats an item");
            }
        }
        checkOneAnswerPerRow(i, fields, problems);
        // The heading is left out, so the same pairs under another heading are still the same set.
        std::set<std::string_view> set(fields.begin() + 1, fields.end());
        // Compares with each earlier set, so a third copy is reported against both lines before
        // it.
        for (const auto& [other, line] : seen) {
            if (other == set) problems.push_back(at(i) + "the same set as line " + std::to_string(line + 1));
        }
        seen.emplace_back(std::move(set), i);
    }
    return problems;
}

std::vector<std::string> checkAssociationsBank(std::string_view text) {
    std::vector<std::string> problems;
    const auto lines = commonLines(text, true, 1598, problems);
    // Final words as the game shows them (upper-cased), with the line that first had each.
    std::map<std::string, std::size_t> finals;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const auto fields = split(lines[i], '|');
        if (!checkFieldCount(i, fields, 21, problems)) continue;
        checkNoEmptyField(i, fields, problems);
        // The final is the 21st field, and only its first accepted answer identifies it. Raising
        // it to capitals makes "more" and "More" collide.
        std::string final;
        for (char32_t c : wordtext::decodeUtf8(split(fields[20], ',')[0]))
            wordtext::appendUtf8(final, toUpperLetter(c));
        // emplace leaves an existing entry alone, so later repeats all point to the line that had
        // the word first.
        if (const auto [it, added] = finals.emplace(final, i); !added) {
            problems.push_back(at(i) + "the final word \"" + final + "\" is already the final of line " +
                               std::to_string(it->second + 1));
        }
        // Numbers from 1, as in the messages: 5, 10, 15 and 20 are the column solutions and 21 is
        // the final. The clues between them need not be typeable.
        for (std::size_t field : {5, 10, 15, 20, 21}) {
            for (auto answer : split(fields[field - 1], ',')) checkAnswer(i, field, answer, problems);
        }
    }
    return problems;
}

}  // namespace bank_encipher
