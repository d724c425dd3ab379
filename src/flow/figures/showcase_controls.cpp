/*
 * Steps a rig through a list of state names and flips an outline on button presses. A press raises
 * the index and leaves the wrapping to show, which also runs at start, so that rig and label match
 * the stored index from the beginning.
 */
#include "flow/figures/showcase_controls.h"

#include "platform/scene/fields.h"

namespace cl {

void ShowcaseControls::show() {
    if (states.empty()) return;
    // The second modulo brings a negative index into range: with 7 states, 7 becomes 0 and -1
    // becomes 6. The empty check above prevents a division by zero.
    index = ((index % static_cast<int>(states.size())) + static_cast<int>(states.size())) %
            static_cast<int>(states.size());
    if (rig) rig->state = states[static_cast<std::size_t>(index)];
    if (state_label) state_label->text = "POSE: " + states[static_cast<std::size_t>(index)];
}

void ShowcaseControls::NextState() {
    ++presses;
    ++index;
    show();
}

void ShowcaseControls::ToggleOutline() {
    ++presses;
    if (outline) outline->highlighted = !outline->highlighted;
}

void ShowcaseControls::start() {
    show();
}

void ShowcaseControls::describe(Fields& f) {
    f.field("rig", rig)
        .field("outline", outline)
        .field("state_label", state_label)
        .field("states", states)
        .field("index", index)
        .field("presses", presses)
        .action("NextState", &ShowcaseControls::NextState)
        .action("ToggleOutline", &ShowcaseControls::ToggleOutline);
}

}  // namespace cl
