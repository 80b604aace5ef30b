/*
 * Carries out a finished share request at once, inside the bridge call that asked for it. A
 * picture arrives in one of two ways: InsertImage has already written its bytes to the pictures
 * folder and remembered the path, or the intent's URI names a file elsewhere that is copied there
 * first. StartActivity handles text and picture independently, so either may be missing or fail
 * without stopping the other, and a failed part adds nothing to the on-screen note.
 */
#include "platform/bridge/DesktopBridge.h"

#include <SDL.h>

#include <chrono>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "localization/Localization.h"
#include "platform/share/PicturesFolder.h"
#include "platform/share/ShareNote.h"

namespace fs = std::filesystem;

namespace bridge {

namespace {

bool CopyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    engine::Debug::LogWarning(std::string("share: the clipboard refused the text: ") + SDL_GetError());
    return false;
}

// Copies a picture the game wrote into the pictures folder; empty on failure.
fs::path KeepPicture(const fs::path& source) {
    const fs::path target = NewPictureFile(PicturesFolder(), std::chrono::system_clock::now());
    std::error_code ec;
    fs::copy_file(source, target, ec);
    if (!ec) return target;
    engine::Debug::LogWarning("share: cannot save the picture " + target.string() + ": " + ec.message());
    return {};
}

}  // namespace

void DesktopBridge::StartActivity(const ObjectRef& chooser) {
    const ObjectRef intent = ChooserIntent(chooser);
    std::string note;
    const Value text = Extra(intent, "android.intent.extra.TEXT");
    if (AsText(text) && CopyToClipboard(*AsText(text))) note = Localization::Instance().GetText("ShareLinkCopied");
    const ObjectRef uri = AsObject(Extra(intent, "android.intent.extra.STREAM"));
    const std::string* uriText = uri ? AsText(uri->state["text"]) : nullptr;
    if (uriText && uriText->rfind("file://", 0) == 0) {
        const fs::path source = uriText->substr(7);
        const fs::path saved = source == lastSaved_ ? source : KeepPicture(source);
        if (!saved.empty()) {
            engine::Debug::Log("share: picture saved as " + saved.string());
            engine::Application::OpenFile(saved.string());
            note += (note.empty() ? "" : "\n") + Localization::Format("SharePictureSaved", saved.filename().string());
        }
    }
    if (!note.empty()) ShareNote::Show(note);
    // The share is done at once on a desktop: focus leaves and comes back as around a share sheet.
    if (engine::World* world = engine::World::Current()) {
        // The share coroutines wait for their focus flag to be true, so true has to be the last
        // broadcast; ending on false would leave them waiting.
        world->BroadcastFocus(false);
        world->BroadcastFocus(true);
    }
}

std::string DesktopBridge::InsertImage(const ByteArray& png, const std::string& /*title*/) {
    const fs::path file = NewPictureFile(PicturesFolder(), std::chrono::system_clock::now());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Tested after close, which flushes, so this catches a failed open, a failed write and a
    // failed flush alike.
    if (!out) {
        engine::Debug::LogWarning("share: cannot save the picture " + file.string());
        return {};
    }
    lastSaved_ = file;
    return "file://" + file.string();
}

}  // namespace bridge
