#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Text.h"

// A short note on top of the screen saying what a desktop share did ("Link copied...").
// It leaves by itself after `seconds` of real time; a newer note replaces it.
class ShareNote : public engine::Component {
    ENGINE_COMPONENT(ShareNote)
  public:
    engine::Ref<engine::ui::Text> label;
    float seconds = 3.0f;

    // Shows `text` in the current world from the template "templates/ui/ShareNote".
    static void Show(const std::string& text);
    // The note showing now, if any.
    static ShareNote* Showing();

    void Update() override;
    const std::string& text() const;

  private:
    void SetText(const std::string& text);

    static engine::Ref<ShareNote>& showing_();
    float shown_ = 0.0f;
};
