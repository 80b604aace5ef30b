/*
 * Captures the screen at the end of a frame and passes it to a handover that only logs in this
 * build. The screenshot path raises neither callback itself; that is left to the two operations
 * registered by name, which forward their result text.
 */
#include "platform/share/NativeShareIOS.h"

#include "engine/Engine.h"
#include "engine/core/Debug.h"

ENGINE_REGISTER_COMPONENT(NativeShareIOS)

void NativeShareIOS::Describe(engine::TypeBuilder<NativeShareIOS>& type) {
    type.Op("OnNativeShareSuccess", &NativeShareIOS::OnNativeShareSuccess)
        .Op("OnNativeShareCancel", &NativeShareIOS::OnNativeShareCancel);
}

void NativeShareIOS::Awake() { gameObject()->name = "NativeShare"; }

void NativeShareIOS::_ShareDefault() { StartCoroutine(TakeScreenshot()); }

void NativeShareIOS::_ShareWithNative(const std::string& /*text*/,
                                      const std::shared_ptr<engine::Texture2D>& /*texture*/) {
    // This build has no native share sheet to hand over to.
    engine::Debug::Log("NativeShare");
}

void NativeShareIOS::OnNativeShareSuccess(std::string result) {
    if (onShareSuccess) onShareSuccess(result);
}

void NativeShareIOS::OnNativeShareCancel(std::string result) {
    if (onShareCancel) onShareCancel(result);
}

engine::Routine NativeShareIOS::TakeScreenshot() {
    // Reading pixels before the frame has finished could give an incomplete picture.
    co_await engine::EndOfFrame();
    const glm::ivec2 screen = engine::ScreenSize();
    auto shot = std::make_shared<engine::Texture2D>(screen.x, screen.y);
    shot->ReadPixels(0, 0, screen.x, screen.y, 0, 0);
    shot->Apply();
    _ShareWithNative(default_sharetext, shot);
    // The texture is destroyed as soon as the handover returns, so an implementation that works
    // later must take its own copy of the pixels first.
    engine::DestroyTexture(shot);
}
