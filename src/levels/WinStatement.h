// A marker component with no data and no behaviour; scenes place it on win captions.
#pragma once

#include "engine/Component.h"

class WinStatement : public wf::Behaviour {
public:
    static void Reflect(wf::TypeBuilder<WinStatement>&) {}
};
