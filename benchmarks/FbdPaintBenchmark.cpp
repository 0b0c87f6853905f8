// A full repaint of a 1440 × 900 diagram view at 100 % over a generated scheme of N elements and 1.2 N lines
// (studio/fbd_model/tests/GeneratedScheme.h), as the view does it: the elements and then the lines that meet the
// visible area are painted into an image through the Qt painter.
#include "studio/fbd_model/tests/GeneratedScheme.h"
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"
#include "studio/fbd_paint/CFbdDrawConnectionVisitor.h"
#include "studio/fbd_paint/QtFbdPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <climits>

namespace {

using namespace studio;
using namespace studio::testing;

constexpr FbdRect View{0, 0, 1440, 900};

// The box of the route, which is what the view tests against the area it repaints.
FbdRect RouteBox(const CFBDConnection& line) {
    FbdRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const auto& point : line.GetPoints()) {
        box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x + 1),
               std::max(box.bottom, point.y + 1)};
    }
    return box;
}

void FullRepaint(benchmark::State& state) {
    const auto scheme = LoadScheme(GenerateSchemeRows(static_cast<int32_t>(state.range(0)),
                                                      BenchmarkLineCount(static_cast<int32_t>(state.range(0)))));
    QImage image(View.right, View.bottom, QImage::Format_RGB32);
    FbdPaintEnvironment environment;
    int64_t painted = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter qpainter(&image);
        QtFbdPainter painter(qpainter);
        CFBDDrawElementVisitor elements(environment);
        elements.SetDC(painter);
        painted = 0;
        for (const auto& [key, element] : scheme->GetElementMap()) {
            if (element->IntersectsRect(View)) {
                element->Accept(elements);
                ++painted;
            }
        }
        CFbdDrawConnectionVisitor lines;
        lines.SetDC(painter);
        for (const auto& [id, line] : scheme->GetConnectionMap()) {
            if (RouteBox(*line).Intersects(View))
                line->Accept(lines);
        }
    }
    state.counters["elements painted"] = static_cast<double>(painted);
}
BENCHMARK(FullRepaint)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
