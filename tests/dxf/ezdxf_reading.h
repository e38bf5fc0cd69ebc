// A DXF file as a real reader sees it: tests/dxf/read_dxf.py run through ezdxf
// (/usr/bin/python3), its report parsed into the audit's verdict, the entity counts, the
// texts and where each text is placed.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

struct ezdxf_reading {
    struct placed_text {
        double x = 0, y = 0, height = 0;
        std::string text;
    };
    std::string encoding;
    int errors = -1;
    std::vector<std::string> error_lines;
    std::map<std::string, int> counts;
    std::vector<std::string> texts;
    std::vector<placed_text> places;
    std::string all;  // the whole report, for failure messages

    int count(const std::string& type) const {
        const auto found = counts.find(type);
        return found == counts.end() ? 0 : found->second;
    }
    bool has_text(const std::string& text) const {
        for (const std::string& t : texts)
            if (t == text) return true;
        return false;
    }
};

inline ezdxf_reading read_with_ezdxf(const fs::path& path) {
    const fs::path script = fs::path(VESK_SOURCE_DIR) / "tests" / "dxf" / "read_dxf.py";
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + path.string() + "' 2>&1";
    ezdxf_reading reading;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return reading;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        reading.all.append(buffer, n);
    pclose(pipe);
    std::size_t start = 0;
    while (start < reading.all.size()) {
        std::size_t end = reading.all.find('\n', start);
        if (end == std::string::npos) end = reading.all.size();
        const std::string line = reading.all.substr(start, end - start);
        start = end + 1;
        if (starts_with(line, "encoding ")) reading.encoding = line.substr(9);
        if (starts_with(line, "errors ")) reading.errors = to_int(line.substr(7));
        if (starts_with(line, "error ")) reading.error_lines.push_back(line);
        if (starts_with(line, "count ")) {
            const std::size_t space = line.rfind(' ');
            reading.counts[line.substr(6, space - 6)] = to_int(line.substr(space + 1));
        }
        if (starts_with(line, "text ")) reading.texts.push_back(line.substr(5));
        if (starts_with(line, "place ")) {
            // "place x y height text": the text may hold spaces
            std::size_t at = 6;
            double numbers[3] = {};
            for (double& number : numbers) {
                const std::size_t space = line.find(' ', at);
                number = to_double(line.substr(at, space - at));
                at = space == std::string::npos ? line.size() : space + 1;
            }
            reading.places.push_back({numbers[0], numbers[1], numbers[2], line.substr(at)});
        }
    }
    return reading;
}
