// Floats as text in the two forms that the game's log and HUD write with
// std::to_chars: the shortest text that reads back as the same float (in
// fixed or scientific notation, whichever is shorter, fixed on a tie), and
// the shortest fixed-notation text that does. For the browser's standard
// library, which lacks the floating-point to_chars (see compat/charconv);
// the desktop's tests hold it to the desktop's std::to_chars.
#pragma once

#include <string>

namespace web {

enum class FloatForm {
    Shortest,    // std::to_chars(first, last, value)
    Fixed,       // std::to_chars(first, last, value, std::chars_format::fixed)
    Scientific,  // std::to_chars(first, last, value, std::chars_format::scientific)
};

std::string FloatText(float value, FloatForm form);

}  // namespace web
