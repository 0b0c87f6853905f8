/*
 * Gives each test its own host and a 640 by 480 view constructed over it, already shown before the
 * test body starts. The Add helpers build elements and connections and hand them to the host's
 * scheme, which the view draws. Tests then read the view's state, or compare two grabs of its
 * viewport.
 */
#pragma once
// A diagram view, shown offscreen, over a scheme the test builds element by element and line by line.

#include "ViewTestHost.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_view/CFBDEditorView.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace studio::testing {

class ViewFixture : public ::testing::Test {
protected:
    ViewFixture() {
        view.resize(640, 480);
        view.show();
    }

    static const fbdformat::FbdRecord& Style() { return CFBDDefaultData::GetInstance().GetSchemeProperties(); }

    // The id is set before the scheme takes the element over. The returned reference is to the
    // element the scheme keeps, so tests use it as a key or argument later.
    CFBDElemVariable& AddVariable(int32_t id, FbdRect rect, CFBDElemVariable::Parameters parameters = Named()) {
        auto element = CFBDElemVariable::CreateNew(Style(), parameters);
        element->SetId(id);
        element->MoveTo(rect.left, rect.top);
        element->SetRect(rect);
        return host.scheme.Add(std::move(element));
    }

    static CFBDElemVariable::Parameters Named() {
        CFBDElemVariable::Parameters parameters;
        parameters.pattern = 3;
        parameters.name = "уровень";
        parameters.valueType = 1;
        return parameters;
    }

    // A line without ends along the route, in a solid pen of the colour.
    CFBDConnection& AddLine(int32_t id, const std::vector<FbdPoint>& route, int32_t color, bool commented = false) {
        auto line = std::make_unique<CFBDConnection>(
            Style(), fbdformat::FbdRecord(fbdformat::SchemeTable(fbdformat::FbdConnectionKind)));
        line->SetId(id);
        std::vector<CFBDConnection::RoutePoint> points;
        // Points are numbered from 1 in route order: the size is read before the push, so a route
        // of three gets 1, 2 and 3.
        for (const FbdPoint& point : route)
            points.push_back({0, static_cast<uint32_t>(points.size() + 1), point.x, point.y});
        line->SetPoints(points);
        line->SetPen({color, 1, 0});
        line->SetCommented(commented);
        return host.scheme.AddConnection(std::move(line));
    }

    QImage Picture() { return view.viewport()->grab().toImage(); }
    // The drawing area can be smaller than the 640 by 480 widget, so expected scroll positions are
    // worked out from this size.
    QSize Client() const { return view.viewport()->size(); }

    // The host must stay declared before the view: members are built in this order and destroyed
    // in reverse, so the view never outlives the host it was given.
    ViewTestHost host;
    CFBDEditorView view{host};
};

} // namespace studio::testing
