/*
 * Puts a message on screen through a single reusable note. Show logs the text, then rewrites the
 * note that is still up or instantiates the template and remembers its component; Update counts
 * the time and destroys the object at the end.
 */
#include "platform/share/ShareNote.h"

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

ENGINE_REGISTER_COMPONENT(ShareNote)

engine::Ref<ShareNote>& ShareNote::showing_() {
    return engine::Services::ValueOf<ShareNote, engine::Ref<ShareNote>>();
}

void ShareNote::Describe(engine::TypeBuilder<ShareNote>& type) {
    type.Field("label", &ShareNote::label).Field("seconds", &ShareNote::seconds);
}

void ShareNote::Show(const std::string& text) {
    engine::Debug::Log("share: " + text);
    // Reuse restarts the clock: with 3 seconds set, a text that arrives at 2 s keeps the note up
    // until 5 s.
    if (ShareNote* note = Showing()) return note->SetText(text);
    auto tmpl = engine::Resources::Load<engine::Template>("templates/ui/ShareNote");
    if (!tmpl || !tmpl->root) {
        engine::Debug::LogWarning("share: template \"templates/ui/ShareNote\" is missing; no note shown");
        return;
    }
    engine::GameObject* object = engine::Instantiate(*tmpl->root);
    ShareNote* note = object ? object->GetComponent<ShareNote>() : nullptr;
    if (!note) return;
    showing_() = engine::Ref<ShareNote>(note);
    note->SetText(text);
}

ShareNote* ShareNote::Showing() { return showing_().get(); }

void ShareNote::SetText(const std::string& text) {
    shown_ = 0.0f;
    if (engine::ui::Text* t = label.get()) t->text = text;
}

const std::string& ShareNote::text() const {
    static const std::string none;
    const engine::ui::Text* t = label.get();
    // The method returns a reference, so the fallback has to be a static string that outlives the
    // call.
    return t ? t->text : none;
}

void ShareNote::Update() {
    // Unscaled time lets the note leave even while the time scale is zero.
    shown_ += engine::Time::unscaledDeltaTime();
    if (shown_ >= seconds) engine::Destroy(gameObject());
}
