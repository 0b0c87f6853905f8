// A full repaint of a 1440 × 900 diagram view at 100 % over a scheme of 5,000 elements and their lines, as the view
// does it: the elements and then the lines that meet the visible area are painted into an image through the Qt
// painter.
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"
#include "studio/fbd_paint/CFbdDrawConnectionVisitor.h"
#include "studio/fbd_paint/QtFbdPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace studio;

constexpr int ElementCount = 5000;
constexpr int Columns = 50;
constexpr FbdRect View{0, 0, 1440, 900};

struct Scheme {
    std::vector<std::unique_ptr<CFBDElement>> elements;
    std::vector<std::unique_ptr<CFBDConnection>> lines;
};

// Rows of groups of a variable and a constant joined by lines to a function of three inputs, every element
// labelled, the groups 240 × 90 units apart.
Scheme MakeScheme() {
    const fbdformat::FbdRecord& style = CFBDDefaultData::GetInstance().GetSchemeProperties();
    Scheme scheme;
    auto& elements = scheme.elements;
    for (int i = 0; elements.size() < ElementCount; ++i) {
        const int32_t x = (i % Columns) * 240;
        const int32_t y = (i / Columns) * 90;
        CFBDElemVariable::Parameters variable;
        variable.pattern = 3;
        variable.name = "вход" + std::to_string(i);
        variable.valueType = FbdReal32;
        auto input = CFBDElemVariable::CreateNew(style, variable);
        input->MoveTo(x, y);
        input->SetBounds(x, y, 75, 20);
        elements.push_back(std::move(input));

        FunctionCallTemplate call;
        call.FunctionName = "СУММА";
        for (uint32_t n = 0; n < 3; ++n)
            call.Inputs[n] = {static_cast<int32_t>(n + 1), FbdReal32, "x" + std::to_string(n + 1)};
        call.Outputs[0] = {1, FbdReal32, "y"};
        auto function = CFBDElemFunction::CreateNew(style, call);
        function->MoveTo(x + 100, y);
        function->SetBounds(x + 100, y, 80, 60);
        elements.push_back(std::move(function));

        CFBDElemConstant::Parameters constant{"К" + std::to_string(i), FbdReal32, 1, "1.5"};
        auto value = CFBDElemConstant::CreateNew(style, constant);
        value->MoveTo(x, y + 40);
        value->SetBounds(x, y + 40, 75, 20);
        auto* operation = elements[elements.size() - 1].get();
        scheme.lines.push_back(std::make_unique<CFBDConnection>(
            style, CFBDConnection::Ends{elements[elements.size() - 2].get(), 1, false, operation, 1, false}));
        scheme.lines.push_back(
            std::make_unique<CFBDConnection>(style, CFBDConnection::Ends{value.get(), 1, false, operation, 2, true}));
        elements.push_back(std::move(value));
    }
    return scheme;
}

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
    const Scheme scheme = MakeScheme();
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
        for (const auto& element : scheme.elements) {
            if (element->IntersectsRect(View)) {
                element->Accept(elements);
                ++painted;
            }
        }
        CFbdDrawConnectionVisitor lines;
        lines.SetDC(painter);
        for (const auto& line : scheme.lines) {
            if (RouteBox(*line).Intersects(View))
                line->Accept(lines);
        }
    }
    state.counters["elements painted"] = static_cast<double>(painted);
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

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
