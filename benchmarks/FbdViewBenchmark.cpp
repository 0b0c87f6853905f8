// The diagram view over a generated scheme of N elements and 1.2 N lines (studio/fbd_model/tests/GeneratedScheme.h)
// in a 1440 × 900 window: a full repaint at 100 % and at 25 %, and a change of zoom with the repaint it causes.
// The memory the open scheme and its view take is reported beside them.
#include "studio/fbd_model/tests/GeneratedScheme.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/fbd_view/FbdViewHost.h"

#include <QImage>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

using namespace studio;
using namespace studio::testing;

class SchemeHost : public FbdViewHost {
public:
    explicit SchemeHost(FbdScheme& scheme) : scheme_(scheme) {}
    FbdScheme* GetScheme() const override { return &scheme_; }

private:
    FbdScheme& scheme_;
};

// The resident memory of the process in megabytes.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

struct OpenScheme {
    explicit OpenScheme(int32_t elements)
        : before(ResidentMegabytes()), scheme(LoadScheme(GenerateSchemeRows(elements, BenchmarkLineCount(elements)))),
          host(*scheme), view(host) {
        view.resize(1440 + view.verticalScrollBar()->sizeHint().width(),
                    900 + view.horizontalScrollBar()->sizeHint().height());
        view.show();
        image = QImage(view.viewport()->size(), QImage::Format_RGB32);
    }
    void Repaint() { view.viewport()->render(&image); }
    double Megabytes() const { return ResidentMegabytes() - before; }

    double before;
    std::unique_ptr<RecordingScheme> scheme;
    SchemeHost host;
    CFBDEditorView view;
    QImage image;
};

void FullRepaint(benchmark::State& state) {
    OpenScheme open(static_cast<int32_t>(state.range(0)));
    open.view.SetZoom(static_cast<int32_t>(state.range(1)));
    for (auto _ : state)
        open.Repaint();
    state.counters["zoom %"] = open.view.GetZoomPercent();
    state.counters["MB"] = open.Megabytes();
}
BENCHMARK(FullRepaint)->Args({5000, 3})->Args({5000, 0})->Unit(benchmark::kMillisecond);

void ZoomChange(benchmark::State& state) {
    OpenScheme open(static_cast<int32_t>(state.range(0)));
    open.view.ScrollToPosition({400, 300});
    int32_t zoom = 0;
    for (auto _ : state) {
        zoom = zoom == 3 ? 0 : 3;
        open.view.SetZoom(zoom);
        open.Repaint();
    }
    state.counters["MB"] = open.Megabytes();
}
BENCHMARK(ZoomChange)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
