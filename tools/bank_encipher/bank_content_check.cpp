#include "tools/bank_encipher/bank_content_check.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>

#include "games/associations/TolerantnaProvjera.hpp"
#include "platform/text/alphabet.hpp"
#include "tools/bank_encipher/text_key.hpp"

namespace bank_encipher {

namespace {

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t pos = 0;;) {
        const std::size_t end = text.find(sep, pos);
        parts.push_back(text.substr(pos, end - pos));
        if (end == std::string_view::npos) return parts;
        pos = end + 1;
    }
}

// The bank's lines, without the empty piece after a final line feed.
std::vector<std::string_view> lines(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.empty()) return {};
    return split(text, '\n');
}

std::string at(std::size_t lineIndex) {
    return "line " + std::to_string(lineIndex + 1) + ": ";
}

// The comparison form of an item; an item of signs only ("§", "€") is compared as it stands.
std::string itemKey(std::string_view text) {
    auto key = textKey(text);
    return key.empty() ? std::string(text) : key;
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The share of words that stay when one word list is edited into the other, word for word.
double likeness(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t longer = std::max(a.size(), b.size());
    if (longer == 0) return 1.0;
    std::vector<std::size_t> previous(b.size() + 1), current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            current[j] = std::min(
                {previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        }
        std::swap(previous, current);
    }
    return 1.0 - static_cast<double>(previous[b.size()]) / static_cast<double>(longer);
}

std::optional<std::uint64_t> wholeNumber(const std::string& key) {
    std::uint64_t value = 0;
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(key.data(), end, value);
    if (key.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Some word of `text` begins with `start` ("POŠTANSKA MARKA" with "POŠTA"): the same root, which a
// reader sees at once. Inside a word ("ZGRADA", "GRAD") it is another word.
bool wordBeginsWith(const std::string& text, const std::string& start) {
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        if (at == 0 || text[at - 1] == ' ') return true;
    }
    return false;
}

struct Question {
    std::size_t line;
    std::vector<std::string> words;
    std::string answer;             // the right answer in comparison form
    std::set<std::string> choices;  // all four, in comparison form
};

std::optional<Question> readQuestion(std::size_t line, std::string_view text) {
    const auto fields = split(text, '|');
    if (fields.size() != 6 || fields[1].size() != 1 || fields[1][0] < '1' || fields[1][0] > '4')
        return std::nullopt;
    Question q{
        line, textKeyWords(fields[0]), itemKey(fields[static_cast<std::size_t>(fields[1][0] - '0') + 1]), {}};
    for (std::size_t f = 2; f < 6; ++f) q.choices.insert(itemKey(fields[f]));
    return q;
}

// Why `later` nearly repeats `earlier`, or nothing. The wording is compared only for the pairs whose
// answers could make a repeat, which are few.
std::optional<std::string> repeatOf(const Question& earlier, const Question& later) {
    if (earlier.answer == later.answer) {
        if (likeness(earlier.words, later.words) >= kSameAnswerLikeness)
            return "the same answer " + quoted(later.answer) + " to a question worded alike";
        return std::nullopt;
    }
    const auto a = wholeNumber(earlier.answer), b = wholeNumber(later.answer);
    if (!a || !b) return std::nullopt;
    const auto [small, large] = std::minmax(*a, *b);
    const bool sameChoices = earlier.choices == later.choices;
    if (!sameChoices && (small == 0 || large % small != 0)) return std::nullopt;
    if (likeness(earlier.words, later.words) < kRelatedNumberLikeness) return std::nullopt;
    if (sameChoices) return "a counting question worded alike with the same four numbers";
    return "a counting question worded alike whose answer " + quoted(later.answer) + " follows from its " +
           quoted(earlier.answer);
}

}  // namespace

std::vector<std::string> checkQuizRepeats(std::string_view text) {
    std::vector<std::string> problems;
    std::vector<Question> questions;
    const auto all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        auto question = readQuestion(i, all[i]);
        if (!question) continue;
        for (const auto& earlier : questions) {
            if (const auto why = repeatOf(earlier, *question)) {
                problems.push_back(at(i) + "nearly repeats line " + std::to_string(earlier.line + 1) + ": " +
                                   *why);
            }
        }
        questions.push_back(std::move(*question));
    }
    return problems;
}

std::vector<std::string> checkAssociationsAnswers(std::string_view text) {
    std::vector<std::string> problems;
    const auto all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto fields = split(all[i], '|');
        if (fields.size() != 21) continue;
        const auto finals = asocijacije::Odgovori(wordtext::toUpper(fields[20]));
        for (std::size_t field : {5, 10, 15, 20, 21}) {
            for (const auto& answer : asocijacije::Odgovori(wordtext::toUpper(fields[field - 1]))) {
                // An empty answer is the format check's.
                if (!answer.empty() && asocijacije::BrojZnakova(answer) <= 2) {
                    problems.push_back(at(i) + "field " + std::to_string(field) + " answer " +
                                       quoted(answer) +
                                       " is too short: the tolerant check takes any word one letter off it");
                }
                if (field == 21 || answer.empty()) continue;
                for (const auto& final : finals) {
                    if (final.empty()) continue;
                    const std::string which =
                        at(i) + "column answer " + quoted(answer) + " (field " + std::to_string(field) + ") ";
                    if (wordBeginsWith(answer, final)) {
                        problems.push_back(which + "holds the final " + quoted(final));
                    } else if (wordBeginsWith(final, answer)) {
                        problems.push_back(which + "gives away the final " + quoted(final) +
                                           ", which holds it");
                    } else if (asocijacije::RazlikaIzmedjuRijeci(answer, final) ||
                               asocijacije::RazlikaIzmedjuRijeci(final, answer)) {
                        problems.push_back(which + "is within the tolerant check's reach of the final " +
                                           quoted(final));
                    }
                }
            }
        }
    }
    return problems;
}

std::vector<std::string> checkPairsRepeats(std::string_view text) {
    std::vector<std::string> problems;
    const auto all = lines(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto fields = split(all[i], '|');
        if (fields.size() != 17) continue;
        struct Row {
            std::string_view left, right;
            std::string leftKey, rightKey;
        };
        std::vector<Row> rows;
        for (std::size_t f = 1; f < 17; ++f) {
            const auto parts = split(fields[f], '=');
            if (parts.size() != 2) continue;
            rows.push_back({parts[0], parts[1], itemKey(parts[0]), itemKey(parts[1])});
        }
        if (rows.size() != 16) continue;
        std::set<std::pair<std::string, std::string>> pairKeys;
        std::set<std::pair<std::string_view, std::string_view>> pairs;
        for (const auto& r : rows) {
            pairKeys.emplace(r.leftKey, r.rightKey);
            pairs.emplace(r.left, r.right);
        }
        for (std::size_t half = 0; half < 2; ++half) {
            const std::string where = at(i) + "half " + std::to_string(half + 1) + ": ";
            for (std::size_t a = half * 8; a < half * 8 + 8; ++a) {
                for (std::size_t b = half * 8; b < half * 8 + 8; ++b) {
                    const Row &x = rows[a], &y = rows[b];
                    if (a < b && x.left != y.left && x.leftKey == y.leftKey)
                        problems.push_back(where + quoted(x.left) + " and " + quoted(y.left) +
                                           " are one left item");
                    if (a < b && x.right != y.right && x.rightKey == y.rightKey)
                        problems.push_back(where + quoted(x.right) + " and " + quoted(y.right) +
                                           " are one right item");
                    // A row answered by another row's right item; the exact case is the format check's.
                    if (a != b && x.rightKey != y.rightKey && pairKeys.count({x.leftKey, y.rightKey}) &&
                        !pairs.count({x.left, y.right})) {
                        problems.push_back(where + quoted(x.left) + " is also right with " + quoted(y.right));
                    }
                }
            }
        }
    }
    return problems;
}

}  // namespace bank_encipher
