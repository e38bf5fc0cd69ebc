// What the CSV and clipboard reports share: the output file beside the model, numbers as the
// files print them, the verdicts read off the printed figures, the per-symbol maxima tables
// and the clipboard hand-over.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

class CveskplotDoc;

// A CSV report's file beside the model. Its temporary file is created at once, so that a
// folder that cannot take the file is known before the report asks or changes anything;
// the text is collected with "\n" line ends and written on commit as CP932 with CR LF,
// replacing the old file only then (a report that ends early leaves the old file as it was).
class csv_file {
public:
    // The model path with its extension replaced by the suffix ("_N.CSV").
    csv_file(const CveskplotDoc& doc, std::string_view suffix);
    // Whether the temporary file could be created; "FilleOpenErr" when not.
    bool opened_or_reported() const;
    const fs::path& path() const { return m_path; }
    csv_file& operator<<(std::string_view text) {
        m_text += text;
        return *this;
    }
    // Writes the text; false, after "FilleOpenErr", when the file could not be written.
    bool commit_or_report();

private:
    fs::path m_path;
    atomic_file m_file;
    std::string m_text;
};

// "%1.2f" of a value; "-" for one that could not be computed (NaN, infinity).
std::string csv_number(double value, const char* format = "%1.2f");
// The value as "%1.2f" prints it, so that a verdict agrees with the figures beside it.
double as_printed(double value);
// "OK" when the ratio as printed is below 1.00, else "NG" (also for a ratio that could not
// be computed).
std::string ratio_verdict(double ratio);

// A value truncated toward zero to `decimals` places, after dropping the binary noise of a
// difference of coordinates (5.46 - 1.82 is 3.6399999999999997, and truncates to 3.64).
double truncate_decimals(double value, int decimals);

// Shows the text (OK only), then puts it on the clipboard; "クリップボードが開けません" when the
// clipboard cannot take it.
void show_and_copy(const std::string& text);

// Rows of maxima per section symbol, made as the symbols come (matched exactly), then sorted
// by symbol in CP932 byte order. Row needs a `symbol` member.
template <class Row>
class symbol_rows {
public:
    // The row of the symbol; a new row (with the symbol set) when there is none yet.
    Row& row(const std::string& symbol, bool& created) {
        const auto [place, inserted] = m_index.try_emplace(symbol, m_rows.size());
        created = inserted;
        if (inserted) {
            m_rows.emplace_back();
            m_rows.back().symbol = symbol;
        }
        return m_rows[place->second];
    }
    // Sorted rows; no row is added afterwards.
    const std::vector<Row>& sorted() {
        std::sort(m_rows.begin(), m_rows.end(),
                  [](const Row& a, const Row& b) { return cp932_less(a.symbol, b.symbol); });
        m_index.clear();
        return m_rows;
    }

private:
    std::vector<Row> m_rows;
    std::unordered_map<std::string, std::size_t> m_index;
};
