// The components a form owns.
#include "platform/form.h"

#include <algorithm>

namespace platform {

Component* Form::findComponent(std::string_view name) const
{
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [name](const Component* component) {
                                        return component->name() == name;
                                    });
    return found == components_.end() ? nullptr : *found;
}

void Form::freeComponents()
{
    while (!owned_.empty())
        owned_.pop_back();
    components_.clear();
}

} // namespace platform
