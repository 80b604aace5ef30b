#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/scene/TypeInfo.h"

// Sharing on the iPhone: captures the screen and hands text and picture to the native share
// sheet, which answers on the object named "NativeShare". Builds other than iOS only log.
class NativeShareIOS : public engine::Component {
    ENGINE_COMPONENT(NativeShareIOS)
  public:
    using OnShareSuccess = std::function<void(const std::string& result)>;
    using OnShareCancel = std::function<void(const std::string& result)>;
    OnShareSuccess onShareSuccess;
    OnShareCancel onShareCancel;

    void Awake() override;

    // Entry points of the native side.
    void OnNativeShareSuccess(std::string result);
    void OnNativeShareCancel(std::string result);

  protected:
    void _ShareDefault();
    virtual void _ShareWithNative(const std::string& text, const std::shared_ptr<engine::Texture2D>& texture);

    std::string default_sharetext;

  private:
    engine::Routine TakeScreenshot();
};
