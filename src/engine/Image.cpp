/*
 * Registers Image's fields with the type builder, each under the same name as its member.
 */
#include "engine/Image.h"

namespace wf {

void Image::Reflect(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace wf
