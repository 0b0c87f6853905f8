/*
 * Lays out a multi-line list header as cells. HeaderBands splits the captions into lines, and
 * BandWalk goes through the columns from left to right, merging neighbours that share their
 * leading lines and recursing into each merged group one band lower. For "A\nx", "A\ny" and "B"
 * the cells are x, y, then A over columns 0 to 1, then B over both bands.
 */
#include "curvesheet/HeaderBands.h"

#include <algorithm>

namespace curvesheet {
namespace {

using Lines = std::vector<std::string>;

Lines SplitLines(const std::string& caption) {
    Lines lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = caption.find('\n', start);
        // An empty caption gives one empty line and a closing "\n" adds one, so the result has at
        // least one line and its count agrees with HeaderLineCount.
        lines.push_back(caption.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

bool SameFirstLines(const Lines& a, const Lines& b, std::size_t count) {
    // The size tests come first, since std::equal would otherwise read past the shorter caption.
    return a.size() >= count && b.size() >= count && std::equal(a.begin(), a.begin() + count, b.begin());
}

std::string JoinFrom(const Lines& lines, std::size_t first) {
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
        text += (i == first ? "" : "\n") + lines[i];
    }
    return text;
}

class BandWalk {
public:
    // Keeps a reference to the captions, so they must outlive the walk.
    BandWalk(const std::vector<Lines>& captions, int bottom) : captions_(captions), bottom_(bottom) {}

    void Walk(int first, int end, int depth) {
        const auto d = static_cast<std::size_t>(depth);
        for (int column = first; column < end;) {
            const Lines& lines = captions_[column];
            int last = column;
            // Merging requires a line below this band. This also ends the recursion, as each level
            // needs a longer caption, and lets single-line columns with equal captions stay
            // separate.
            if (lines.size() > d + 1) {
                while (last + 1 < end && SameFirstLines(captions_[last + 1], lines, d + 1)) {
                    ++last;
                }
            }
            if (last > column) {
                // The group's lower cells are added before the shared cell above them, so the
                // result is not sorted by band.
                Walk(column, last + 1, depth + 1);
                cells_.push_back({column, last, depth, depth, lines[d]});
            } else {
                cells_.push_back({column, column, depth, bottom_, JoinFrom(lines, d)});
            }
            column = last + 1;
        }
    }

    // Callable only on an rvalue, because it moves the cells out and leaves the walk spent.
    std::vector<HeaderCell> Cells() && { return std::move(cells_); }

private:
    const std::vector<Lines>& captions_;
    int bottom_;
    std::vector<HeaderCell> cells_;
};

} // namespace

int HeaderLineCount(const std::vector<std::string>& captions) {
    int count = 1;
    for (const std::string& caption : captions) {
        count = std::max(count, static_cast<int>(std::count(caption.begin(), caption.end(), '\n')) + 1);
    }
    return count;
}

std::vector<HeaderCell> HeaderBands(const std::vector<std::string>& captions) {
    std::vector<Lines> lines;
    for (const std::string& caption : captions) {
        lines.push_back(SplitLines(caption));
    }
    BandWalk walk(lines, HeaderLineCount(captions) - 1);
    walk.Walk(0, static_cast<int>(lines.size()), 0);
    return std::move(walk).Cells();
}

} // namespace curvesheet
