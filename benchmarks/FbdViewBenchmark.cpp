// The diagram view over a generated scheme of N elements and 1.2 N lines (studio/fbd_model/tests/GeneratedScheme.h)
// in a 1440 × 900 window: a full repaint at 100 % and at 25 %, a change of zoom with the repaint it causes, and one
// step of a drag moving selected elements, their contour repainted. The memory the open scheme and its view take
// is reported beside them.
#include "benchmarks/GeneratedSchemeFile.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_model/tests/GeneratedScheme.h"
#include "studio/fbd_view/CFBDEditorView.h"
#include "studio/fbd_view/FbdEditInput.h"
#include "studio/fbd_view/FbdViewHost.h"

#include <QImage>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <filesystem>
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

// The scheme as a file opened by the diagram document, the view editing it through the IDE's gestures.
struct EditedScheme {
    explicit EditedScheme(int32_t elements)
        : path(benchmarks::WriteGeneratedScheme("fbd_view_benchmark", elements)), host(Open(document, path)),
          view(host) {
        view.SetInput(std::make_unique<FbdEditInput>(host, document));
        view.resize(1440 + view.verticalScrollBar()->sizeHint().width(),
                    900 + view.horizontalScrollBar()->sizeHint().height());
        view.show();
        image = QImage(view.viewport()->size(), QImage::Format_RGB32);
    }
    ~EditedScheme() { std::filesystem::remove(path); }

    static FbdScheme& Open(CFBDEditorDoc& document, const std::string& path) {
        document.SetPathName(path);
        document.Open(path, false);
        return *document.GetSchemeBuilder();
    }

    std::string path;
    CFBDEditorDoc document;
    SchemeHost host;
    CFBDEditorView view;
    QImage image;
};

// The elements in the window's top-left quarter are selected and dragged by the first of them; each step moves the
// mouse by one grid step and repaints the window with the contour in its new place.
void DragStep(benchmark::State& state) {
    EditedScheme edited(static_cast<int32_t>(state.range(0)));
    CFBDEditorView& view = edited.view;
    view.SetZoom(static_cast<int32_t>(state.range(1)));
    const FbdRect quarter = view.GetVisibleArea();
    const FbdRect selected{quarter.left, quarter.top, (quarter.left + quarter.right) / 2,
                           (quarter.top + quarter.bottom) / 2};
    CFBDElement* grabbed = nullptr;
    int64_t contours = 0;
    for (const auto& [key, element] : edited.document.GetSchemeBuilder()->GetElementMap()) {
        if (!element->IsInRect(selected))
            continue;
        edited.document.Selection().Select(element.get(), true);
        ++contours;
        if (grabbed == nullptr)
            grabbed = element.get();
    }
    if (grabbed == nullptr) {
        state.SkipWithError("no element in the window");
        return;
    }
    const FbdRect rect = grabbed->GetRect();
    const FbdPoint start{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    FbdViewInput& input = view.Input();
    input.Press(start, Qt::NoModifier);
    int32_t step = 0;
    input.Move({start.x + 10, start.y}, Qt::NoModifier);
    view.viewport()->render(&edited.image);
    for (auto _ : state) {
        step = (step + 1) % 20;
        input.Move({start.x + 10 + 10 * step, start.y}, Qt::NoModifier);
        view.viewport()->render(&edited.image);
    }
    input.Cancel();
    state.counters["zoom %"] = view.GetZoomPercent();
    state.counters["contours"] = static_cast<double>(contours);
}
BENCHMARK(DragStep)->Args({5000, 3})->Args({5000, 0})->Unit(benchmark::kMillisecond);

} // namespace
