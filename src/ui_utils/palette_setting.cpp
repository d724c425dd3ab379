/*
 * Flips the stored palette preference and rewrites the label from what is then read back, so
 * without a preferences store the text stays at OFF after a press.
 */
#include "ui_utils/palette_setting.h"

#include "platform/scene/fields.h"
#include "platform/ui/label.h"
#include "ui_utils/safe_palette.h"

namespace cl {

void PaletteSetting::describe(Fields& f) {
    f.field("label", label).field("caption", caption);
    f.action("Toggle", &PaletteSetting::Toggle);
}

void PaletteSetting::on_enable() {
    show();
}

void PaletteSetting::Toggle() {
    SafePalette::set_wanted(engine(), !SafePalette::wanted(engine()));
    show();
}

void PaletteSetting::show() {
    if (label) label->text = caption + (SafePalette::wanted(engine()) ? ": ON" : ": OFF");
}

}  // namespace cl
