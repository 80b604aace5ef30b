/*
 * Hooks OnClick to the button on the same object and reads the link from the live MainMenu at
 * click time, so a link filled in after Start is still used.
 */
#include "ui/OpenWeb.h"

#include "engine/ui/Button.h"
#include "ui/MainMenu.h"

ENGINE_REGISTER_COMPONENT(OpenWeb)

void OpenWeb::Describe(engine::TypeBuilder<OpenWeb>& type) {
    type.Field("dragButton", &OpenWeb::dragButton).Field("url", &OpenWeb::url).Op("OnClick", &OpenWeb::OnClick);
}

void OpenWeb::Start() {
    // Without a Button on this object no listener is added.
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void OpenWeb::OnClick() {
    if (DragButton* drag = dragButton.get(); drag && drag->IsDraging()) return;
    MainMenu* menu = MainMenu::Instance().get();
    if (!menu) return;  // started without the menu controller's scene: nothing to open
    MainMenu::OpenRemoteLink(url == "moreApp" ? menu->moreApp : menu->rateUs);
}
