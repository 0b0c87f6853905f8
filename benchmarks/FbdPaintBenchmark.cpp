// A full repaint of a 1440 × 900 diagram view at 100 % over a scheme of 5,000 elements, as the view does it:
// the elements that meet the visible area are painted into an image through the Qt painter.
#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"
#include "studio/fbd_paint/QtFbdPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace studio;

constexpr int ElementCount = 5000;
constexpr int Columns = 50;
constexpr FbdRect View{0, 0, 1440, 900};

// Rows of variable → function → constant groups: a function of three inputs between its operands, every element
// labelled, the groups 240 × 90 units apart.
std::vector<std::unique_ptr<CFBDElement>> MakeScheme() {
    const fbdformat::FbdRecord& style = CFBDDefaultData::GetInstance().GetSchemeProperties();
    std::vector<std::unique_ptr<CFBDElement>> elements;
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
        elements.push_back(std::move(value));
    }
    elements.resize(ElementCount);
    return elements;
}

void FullRepaint(benchmark::State& state) {
    const auto elements = MakeScheme();
    QImage image(View.right, View.bottom, QImage::Format_RGB32);
    FbdPaintEnvironment environment;
    int64_t painted = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter qpainter(&image);
        QtFbdPainter painter(qpainter);
        CFBDDrawElementVisitor visitor(environment);
        visitor.SetDC(painter);
        painted = 0;
        for (const auto& element : elements) {
            if (element->IntersectsRect(View)) {
                element->Accept(visitor);
                ++painted;
            }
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
