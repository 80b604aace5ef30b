// The icon side of the ad view: showing an image or a video in the tile, placing it at an
// edge, touch, drag, drift back inside the screen, and closing.
#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "orvoads/OrvoAdsUI.h"

using engine::Color;

namespace {
// With a frame of 0.016 s a tile out of bounds moves 3.2 units per axis.
constexpr float kDriftSpeed = 200.0f;  // canvas units per second
}

void OrvoAdsUI::ShowIconClose() { SetActive(icoBtnClose.get(), true); }

// Both times lead to the same close button, so the earlier one decides when it appears: with
// showTime 30 and canCloseTime 5 it shows after 5 s, and the call at 30 s changes nothing. With
// showTime 0 and a negative canCloseTime no timer is set and the button stays hidden.
void OrvoAdsUI::PlayIconImage(std::shared_ptr<engine::Texture> texture, float showTime, float canCloseTime) {
    // Cancelled first, since a timer left from the previous creative would show the close button
    // too early on this one.
    StopDelay(timerIcon_);
    DropImageTexture(*iconImage);
    iconVideoPlayer->Stop();  // a video shown before would go on decoding unseen
    SetActive(iconImage.get(), true);
    iconImage->texture = std::move(texture);
    iconImage->color = Color::White();
    leftTimeIcon_ = showTime;
    delayTimeIcon_ = canCloseTime;
    if (showTime > 0.0f) timerIcon_.push_back(DelayCall(showTime, [this] { ShowIconClose(); }));
    SetActive(icoBtnClose.get(), false);
    if (delayTimeIcon_ >= 0.0f) timerIcon_.push_back(DelayCall(delayTimeIcon_, [this] { ShowIconClose(); }));
}

// No timer starts here: the two times are only stored, and onIconVideoPrepare turns them into
// delayed calls once the video is ready, so loading does not use up the viewing time.
void OrvoAdsUI::PlayIconVideo(const std::string& url, float showTime, float canCloseTime) {
    StopDelay(timerIcon_);
    DropImageTexture(*iconImage);
    // An image creative puts its own picture in this field, so the player's render texture has to
    // be set again before each video.
    iconImage->texture = iconVideoPlayer->targetTexture;
    SetActive(iconImage.get(), true);
    iconVideoPlayer->url = url;
    iconVideoPlayer->Prepare();
    // Black until the first frame is there.
    iconImage->color = Color::Black();
    leftTimeIcon_ = showTime;
    delayTimeIcon_ = canCloseTime;
}

// Second half of PlayIconVideo: the white tint makes the frames visible, and the stored times
// count from this moment.
void OrvoAdsUI::onIconVideoPrepare(engine::VideoPlayer& player) {
    iconImage->color = Color::White();
    player.Play();
    if (leftTimeIcon_ > 0.0f) timerIcon_.push_back(DelayCall(leftTimeIcon_, [this] { ShowIconClose(); }));
    SetActive(icoBtnClose.get(), false);
    if (delayTimeIcon_ >= 0.0f) timerIcon_.push_back(DelayCall(delayTimeIcon_, [this] { ShowIconClose(); }));
}

// Takes the place of onIconVideoPrepare when loading fails. A negative close delay, which
// otherwise sets no timer, is raised to 0 here, so a dark tile gets its button too. A tile that is
// already hidden is left alone.
void OrvoAdsUI::onIconVideoError(engine::VideoPlayer& player, const std::string& reason) {
    if (!iconImage->gameObject()->activeSelf()) return;
    // The tile stays dark, but the player can always close it.
    const float delay = std::max(delayTimeIcon_, 0.0f);
    engine::Debug::LogWarning("OrvoAdsUI: the icon video " + player.url + " never prepared (" + reason +
                              "); its close button shows in " + std::to_string(static_cast<int>(delay)) +
                              " s");
    timerIcon_.push_back(DelayCall(delay, [this] { ShowIconClose(); }));
}

// The anchor picks a point of the parent as a fraction, and the offset moves the tile's centre
// inwards by half its size, so that the tile touches the edge from inside. For a 200 x 200 tile,
// TopRight gives anchor (1, 1) and offset (-100, -100). A position outside the listed cases leaves
// the tile where it is.
void OrvoAdsUI::SetIconPosition(OrvoAdsIconPosition position) {
    const float w = iconSize.x, h = iconSize.y;
    glm::vec2 anchor, offset;
    switch (position) {
        case OrvoAdsIconPosition::Top:
            anchor = {0.5f, 1.0f}, offset = {0.0f, -h / 2};
            break;
        case OrvoAdsIconPosition::Bottom:
            anchor = {0.5f, 0.0f}, offset = {0.0f, h / 2};
            break;
        case OrvoAdsIconPosition::Left:
            anchor = {0.0f, 0.5f}, offset = {w / 2, 0.0f};
            break;
        case OrvoAdsIconPosition::Right:
            anchor = {1.0f, 0.5f}, offset = {-w / 2, 0.0f};
            break;
        case OrvoAdsIconPosition::TopLeft:
            anchor = {0.0f, 1.0f}, offset = {w / 2, -h / 2};
            break;
        case OrvoAdsIconPosition::TopRight:
            anchor = {1.0f, 1.0f}, offset = {-w / 2, -h / 2};
            break;
        case OrvoAdsIconPosition::BottomLeft:
            anchor = {0.0f, 0.0f}, offset = {w / 2, h / 2};
            break;
        case OrvoAdsIconPosition::BottomRight:
            anchor = {1.0f, 0.0f}, offset = {-w / 2, h / 2};
            break;
        default:
            return;
    }
    engine::RectData& rect = iconImage->transform()->rect;
    rect.anchorMax = anchor;
    rect.anchorMin = anchor;
    rect.anchoredPosition = offset;
}

// A touch reported while a drag is under way belongs to the drag and must not open the ad.
void OrvoAdsUI::iconAdsTouch() {
    if (dragIcon_) return;
    engine::Debug::LogError("iconAdsTouch");
    OnIconGoto.Invoke();
}

// lastIconPos_ holds the pointer's position, not the tile's; iconAdsDrag measures its first step
// from it.
void OrvoAdsUI::iconAdsBeginDrag(const engine::ui::PointerEventData& data) {
    dragIcon_ = true;
    lastIconPos_ = data.position;
}

// Moves the tile by the pointer's step since the last event, so it keeps its place under the
// finger instead of jumping to it. A pointer going from (300, 400) to (310, 395) shifts the tile
// by (10, -5) and leaves its depth alone.
void OrvoAdsUI::iconAdsDrag(const engine::ui::PointerEventData& data) {
    const glm::vec2 d = data.position - lastIconPos_;
    lastIconPos_ = data.position;
    engine::Transform& tile = *iconImage->transform();
    tile.SetPosition(tile.position() + glm::vec3(d, 0.0f));
}

void OrvoAdsUI::iconAdsEndDrag(const engine::ui::PointerEventData&) { dragIcon_ = false; }

// Brings a tile dragged over the border back at a steady speed. Positions count from the canvas
// centre: a 720 x 1280 canvas and a 200 x 200 tile allow x from -260 to 260 and y from -540 to
// 540. Each axis is tested by itself, so a tile beyond a corner returns diagonally, and the last
// step may carry it slightly past the limit.
void OrvoAdsUI::DriftIcon(float dt) {
    if (!canvas || !iconImage) return;
    const glm::vec2 c = canvas->size();
    const float w = iconSize.x, h = iconSize.y, v = kDriftSpeed * dt;
    glm::vec3& p = iconImage->transform()->localPosition;
    if (p.x < w / 2 - c.x / 2) p = {p.x + v, p.y, 0.0f};
    if (p.y < h / 2 - c.y / 2) p = {p.x, p.y + v, 0.0f};
    if (p.x > c.x / 2 - w / 2) p = {p.x - v, p.y, 0.0f};
    if (p.y > c.y / 2 - h / 2) p = {p.x, p.y - v, 0.0f};
}

// The event comes last, so a handler that starts another icon at once does not have it hidden and
// stopped again by this call.
void OrvoAdsUI::IconClose() {
    SetActive(iconImage.get(), false);
    iconVideoPlayer->Stop();
    OnIconClose.Invoke();
}
