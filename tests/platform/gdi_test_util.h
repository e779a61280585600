// Helpers of the gdi and profile tests: running a command, reading PDFs back (the temporary directory
// and file helpers are those of support/TestSupport.h).
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace testutil {

namespace fs = std::filesystem;

using kyntest::ReadFile;
using kyntest::TempDir;
using kyntest::WriteFile;

inline std::string Quote(const std::string& s) { return kyntest::ShellArgument(s); }

// Standard output of a shell command.
inline std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// A word of `pdftotext -bbox`, in points from the page's top-left corner.
struct Word {
    std::string text;
    double xMin, yMin, xMax, yMax;
    int page;
};

inline std::vector<Word> PdfWords(const std::string& pdf) {
    std::string html = Run("pdftotext -bbox " + Quote(pdf) + " - 2>/dev/null");
    std::vector<Word> words;
    int page = 0;
    std::regex token(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator it(html.begin(), html.end(), token), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m.str(0) == "<page ") {
            ++page;
            continue;
        }
        words.push_back(
            {m.str(5), std::stod(m.str(1)), std::stod(m.str(2)), std::stod(m.str(3)), std::stod(m.str(4)), page});
    }
    return words;
}

inline int PdfPages(const std::string& pdf) {
    std::smatch m;
    std::string info = Run("pdfinfo " + Quote(pdf) + " 2>/dev/null");
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m.str(1)) : -1;
}

// A grey image of part of page 1 rendered at `dpi`: x, y, w, h in pixels of that resolution.
struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool Ink(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && pixels[y * width + x] < 128; }
};

inline Grey Render(const std::string& pdf, const TempDir& dir, int dpi, int x, int y, int w, int h) {
    std::string base = dir.File("render");
    Run("pdftoppm -gray -singlefile -f 1 -l 1 -r " + std::to_string(dpi) + " -x " + std::to_string(x) + " -y " +
        std::to_string(y) + " -W " + std::to_string(w) + " -H " + std::to_string(h) + " " + Quote(pdf) + " " +
        Quote(base) + " 2>/dev/null");
    std::string data = ReadFile(base + ".pgm");
    Grey g;
    std::istringstream in(data);
    std::string magic;
    int max = 0;
    in >> magic >> g.width >> g.height >> max;
    in.get();
    if (magic != "P5" || max != 255) return Grey{};
    g.pixels.resize(static_cast<size_t>(g.width) * g.height);
    in.read(reinterpret_cast<char*>(g.pixels.data()), static_cast<std::streamsize>(g.pixels.size()));
    return g;
}

}  // namespace testutil
