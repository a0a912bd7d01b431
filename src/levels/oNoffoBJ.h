#pragma once
// Makes oBJECT the opposite of the object that carries this component:
// hidden while it is enabled (and on its first start), shown when it is
// disabled.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class oNoffoBJ : public rb::Component {
    RB_COMPONENT(oNoffoBJ)
public:
    rb::Ref<rb::GameObject> oBJECT;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    static void Bind(rb::ComponentTypeBuilder<oNoffoBJ>& type);
};
