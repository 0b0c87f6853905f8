#pragma once
// A cell text that is wider than its space loses characters from its end until the rest, "..." and a margin fit;
// the first character always stays.

#include <functional>
#include <string>

namespace ui {

std::string ShortenText(const std::string& text, int width, int margin,
                        const std::function<int(const std::string&)>& measure);

} // namespace ui
