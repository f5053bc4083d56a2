// What a message or error box shows, as the layer hands it to the back end and to a test.
#pragma once

#include <string>

namespace platform {

class Form;

enum class BoxKind { Message, Error };

struct ShownBox {
    BoxKind kind;
    std::string caption;
    std::string text;
    // The form the box belongs to, or none when no form was shown yet.
    const Form* owner;
};

} // namespace platform
