/*
 * Keeps pixels in up to three forms: the encoded file, an RGBA32 surface, and renderer-side
 * textures, either whole or scaled. Pixels() decodes on demand, GetOrUpload and GetOrScale make
 * the drawable forms from it, and Apply makes both of them stale through a new version and serial.
 * A large picture may lose its surface after scaling, because its file can restore it. Live
 * textures are listed under a mutex, so that one texture's need for room can release another's
 * copies and a departing renderer can take all of its own.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/core/Services.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// A size of zero or less becomes 1, so the surface has at least one pixel. Null means that SDL
// failed, which is logged.
SDL_Surface* NewRgba(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s)
        Debug::LogError(std::string("cannot make a texture: ") + SDL_GetError());
    else
        SDL_FillRect(s, nullptr, 0);
    return s;
}

// Takes the surface; the same pixels as RGBA32 (null if there were none).
SDL_Surface* ToRgba(SDL_Surface* adopt) {
    if (!adopt) return nullptr;
    SDL_Surface* rgba = adopt;
    if (adopt->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(adopt, SDL_PIXELFORMAT_RGBA32, 0);
        // The original is freed even when the conversion fails, so the caller must not touch it
        // again.
        SDL_FreeSurface(adopt);
    }
    if (rgba) SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    return rgba;
}

// Callers check the range first. With a height of 10, yFromBottom 0 is row 9 in memory and 9 is
// row 0.
std::uint8_t* PixelAt(SDL_Surface* s, int x, int yFromBottom) {
    const int row = s->h - 1 - yFromBottom;
    return static_cast<std::uint8_t*>(s->pixels) + row * s->pitch + x * 4;
}

// A growable in-memory stream for the PNG writer, which may seek back over what it wrote.
struct MemoryStream {
    std::vector<std::uint8_t>* out;
    size_t pos = 0;
};

SDL_RWops* OpenMemoryWriter(MemoryStream& stream) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &stream;
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t num) -> size_t {
        auto& m = *static_cast<MemoryStream*>(ctx->hidden.unknown.data1);
        const size_t n = size * num;
        // Grows only past the end: with 100 bytes written, 4 bytes at position 8 overwrite in
        // place and leave the size at 100.
        if (m.pos + n > m.out->size()) m.out->resize(m.pos + n);
        std::memcpy(m.out->data() + m.pos, data, n);
        m.pos += n;
        return num;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<MemoryStream*>(ctx->hidden.unknown.data1)->out->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto& m = *static_cast<MemoryStream*>(ctx->hidden.unknown.data1);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.pos)
                                                    : static_cast<Sint64>(m.out->size());
        if (base + offset < 0) return -1;
        // A position past the end is allowed; the next write's resize fills the gap with zeros.
        m.pos = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(m.pos);
    };
    // Frees the stream object alone: the bytes belong to the caller's vector, and the MemoryStream
    // must outlive the writer.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// Every texture alive in the Engine, so that a renderer going away can take its copies
// along. Guarded: images may be decoded off the main thread.
struct LiveList {
    std::mutex mutex;
    std::vector<Texture*> textures;
};
std::mutex& LiveMutex() { return Services::Current().Get<LiveList>().mutex; }
std::vector<Texture*>& LiveTextures() { return Services::Current().Get<LiveList>().textures; }

// Shared by textures and their scaled copies, so no two sets of pixels get the same number. Atomic
// because a texture may be built on a loader thread. The first number given is 1, so 0 can mean
// none.
std::atomic<unsigned long long> g_serials{0};

}  // namespace

Texture::Texture() : serial_(++g_serials) {
    std::lock_guard lock(LiveMutex());
    LiveTextures().push_back(this);
}

// The version tells GetOrUpload and Coverage that their results are stale; the serial does the
// same for the scaled copies.
void Texture::Apply() {
    ++version_;
    serial_ = ++g_serials;
}

// Must run before the renderer is destroyed: SDL frees a renderer's textures with it, and the
// pointers kept here would dangle. The mutex is not recursive, so nothing called under it may
// create or destroy a Texture.
void Texture::ForgetUploads(SDL_Renderer* renderer) {
    std::lock_guard lock(LiveMutex());
    for (Texture* t : LiveTextures()) {
        // Comes before the check below, since a texture can have scaled copies for this renderer
        // without ever having been uploaded whole.
        t->scaled_.Forget(renderer);
        if (t->uploadedFor_ != renderer) continue;
        if (t->uploaded_) SDL_DestroyTexture(t->uploaded_);
        t->uploaded_ = nullptr;
        t->uploadedFor_ = nullptr;
    }
}

Texture::~Texture() {
    // Held to the end, so that MakeRoom or ForgetUploads walking the list never meets a texture
    // that is half torn down.
    std::lock_guard lock(LiveMutex());
    auto& live = LiveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    scaled_.Forget();
    if (uploaded_) SDL_DestroyTexture(uploaded_);
    if (surface_) SDL_FreeSurface(surface_);
}

// The size from the file header answers before decoding and again after GetOrScale has dropped the
// surface.
int Texture::width() const { return surface_ ? surface_->w : encodedWidth_; }
int Texture::height() const { return surface_ ? surface_->h : encodedHeight_; }

// Const for callers, yet it may fill surface_ and empty encoded_. Null is left only when there is
// no file and no surface could be made.
SDL_Surface* Texture::Pixels() const {
    if (surface_ || encoded_.empty()) return surface_;
    SDL_RWops* rw = SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size()));
    surface_ = ToRgba(rw ? IMG_Load_RW(rw, 1) : nullptr);
    // Callers have already seen the header's size, so a picture that decodes to another size
    // counts as failed too. A clear surface of the promised size takes its place, and dropping the
    // file keeps the failure from being repeated and logged at each call.
    if (!surface_ || surface_->w != encodedWidth_ || surface_->h != encodedHeight_) {
        Debug::LogError(std::string("cannot decode an image: ") + IMG_GetError());
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = NewRgba(encodedWidth_, encodedHeight_);
        std::string().swap(encoded_);
        return surface_;
    }
    // A big picture keeps its file so that it can let go of these pixels once they are
    // uploaded and scaled (see GetOrScale); a small one is not worth keeping twice.
    if (static_cast<std::size_t>(encodedWidth_) * encodedHeight_ * 4 < kKeepFileFromBytes)
        std::string().swap(encoded_);
    return surface_;
}

static_assert(Texture::kDrawPixelFormat == SDL_PIXELFORMAT_ARGB8888);

SDL_Texture* Texture::GetOrUpload(SDL_Renderer* renderer) {
    // Checked before Pixels(), so an up-to-date upload does not decode a picture whose surface was
    // let go.
    if (uploaded_ && renderer && uploadedFor_ == renderer && uploadedVersion_ == version_) return uploaded_;
    if (!Pixels() || !renderer) return nullptr;
    if (uploaded_ && (uploadedFor_ != renderer)) {
        SDL_DestroyTexture(uploaded_);
        uploaded_ = nullptr;
    }
    // Made once per renderer; after Apply the same streaming texture is refilled, which works
    // because the surface keeps its size.
    if (!uploaded_) {
        uploaded_ = SDL_CreateTexture(renderer, kDrawPixelFormat, SDL_TEXTUREACCESS_STREAMING, surface_->w,
                                      surface_->h);
        if (!uploaded_) {
            Debug::LogError(std::string("cannot upload a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(uploaded_, SDL_ScaleModeLinear);
        uploadedFor_ = renderer;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(uploaded_, nullptr, &pixels, &pitch) != 0 ||
        SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels,
                          surface_->pitch, kDrawPixelFormat, pixels, pitch) != 0) {
        // A non-null pointer means the lock succeeded and the conversion failed, so it must be
        // unlocked. uploadedVersion_ stays old, and the next call tries again.
        Debug::LogError(std::string("cannot upload a texture: ") + SDL_GetError());
        if (pixels) SDL_UnlockTexture(uploaded_);
        return nullptr;
    }
    SDL_UnlockTexture(uploaded_);
    uploadedVersion_ = version_;
    return uploaded_;
}

// An empty Copy tells the caller to draw some other way. After a success, a surface pointer taken
// earlier from a picture that keeps its file is no longer valid.
ScaledCopies::Copy Texture::GetOrScale(SDL_Renderer* renderer, const ScaledCopies::Key& key,
                                       ScaledCopyBudget& budget, long long frame) {
    if (!renderer) return {};
    // A big picture never uploaded whole is copied at its first size at once: uploading it
    // to stretch it once would hold its pixels three times over.
    const bool atOnce = !uploaded_ && !encoded_.empty();
    ScaledCopies::Entry* entry = scaled_.Find(renderer, serial_, key, frame, budget, atOnce);
    if (!entry || entry->failed) return {};
    // Room comes first, so nothing is made that the budget cannot hold. Pixels() decodes the file
    // again if the surface was dropped after an earlier copy.
    if (!entry->copy.texture && (!MakeRoom(renderer, budget, ScaledCopies::Bytes(key), frame) ||
                                 !scaled_.Make(*entry, Pixels(), ++g_serials, kDrawPixelFormat)))
        return {};
    // Drawn from its copies now: a picture that can be decoded again frees its pixels (the
    // meadow behind the lane is 16 MB of them) until something asks for them.
    if (!encoded_.empty() && surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return entry->copy;
}

bool Texture::MakeRoom(SDL_Renderer* renderer, ScaledCopyBudget& budget, std::size_t room, long long frame) {
    // A copy larger than the whole budget is refused before others are released in vain.
    if (room > budget.limitBytes) return false;
    std::lock_guard lock(LiveMutex());
    // With a limit of 100, 90 used and 30 needed, copies go until at most 70 are used. This ends
    // only because Release lowers usedBytes. Copies released before a false result stay released.
    while (budget.usedBytes + room > budget.limitBytes) {
        ScaledCopies* owner = nullptr;
        ScaledCopies::Entry* oldest = nullptr;
        for (Texture* t : LiveTextures())
            if (ScaledCopies::Entry* e = t->scaled_.Oldest(renderer, frame);
                e && (!oldest || e->lastUsed < oldest->lastUsed))
                owner = &t->scaled_, oldest = e;
        if (!oldest) return false;
        owner->Release(*oldest);
    }
    return true;
}

const Texture::Covered& Texture::Coverage() const {
    // Versions start at 1 and this one at 0, so the first call does the scan.
    if (covered_.version == version_) return covered_;
    // Stored before decoding, so pixels that cannot be had count as neither opaque nor solid until
    // the next Apply.
    covered_ = Covered{false, false, Color::Clear(), version_};
    SDL_Surface* s = Pixels();
    if (!s) return covered_;
    // RGBA32: the bytes R, G, B, A in memory.
    const auto* pixels = static_cast<const std::uint8_t*>(s->pixels);
    std::uint32_t first;
    std::memcpy(&first, pixels, 4);
    bool opaque = true, solid = true;
    // Stops after the row in which both answers have become no. A picture filled with 10, 20, 30,
    // 128 is solid but not opaque, so it is read to the end.
    for (int y = 0; y < s->h && (opaque || solid); ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t p;
            std::memcpy(&p, row + x * 4, 4);
            opaque = opaque && row[x * 4 + 3] == 0xFF;
            solid = solid && p == first;
        }
    }
    covered_.opaque = opaque;
    covered_.solid = solid;
    // The first pixel's colour, which speaks for the picture only when solid is true.
    covered_.color = Color::FromBytes(pixels[0], pixels[1], pixels[2], pixels[3]);
    return covered_;
}

Texture2D::Texture2D(int width, int height) { surface_ = NewRgba(width, height); }

Texture2D::Texture2D(SDL_Surface* adopt) {
    surface_ = ToRgba(adopt);
    // Null or unconvertible input becomes one clear pixel.
    if (!surface_) surface_ = NewRgba(1, 1);
}

Texture2D::Texture2D(std::string encoded, int width, int height) {
    encoded_ = std::move(encoded);
    encodedWidth_ = width;
    encodedHeight_ = height;
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!Pixels() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    const std::uint8_t* p = PixelAt(surface_, x, y);
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Coordinates outside are ignored. Only the surface changes: call Apply after a batch of edits to
// make them drawable.
void Texture2D::SetPixel(int x, int y, Color c) {
    if (!Pixels() || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    // Must follow Pixels(), which may still need the file to decode.
    KeepEdits();
    std::uint8_t* p = PixelAt(surface_, x, y);
    p[0] = c.R8(), p[1] = c.G8(), p[2] = c.B8(), p[3] = c.A8();
}

// Edited pixels are no longer the file's: they must never be dropped to decode the file again.
void Texture2D::KeepEdits() { std::string().swap(encoded_); }

void Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
    RenderSystem* rs = RenderSystem::Current();
    SDL_Surface* frame = rs ? rs->frame() : nullptr;
    if (!frame || !Pixels()) {
        Debug::LogWarning("ReadPixels: nothing has been drawn");
        return;
    }
    // Both rectangles are given bottom-up; the surfaces store rows top-down.
    SDL_Rect src{x, frame->h - y - h, w, h};
    // For a 600-row frame, y 0 and h 100 start at source row 500; in a 100-row texture, destY 0
    // starts at row 0. SDL clips whatever lies outside either surface. Apply must follow here too.
    SDL_Rect dst{destX, surface_->h - destY - h, w, h};
    KeepEdits();
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(frame, &src, surface_, &dst);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> out;
    if (!Pixels()) return out;
    MemoryStream stream{&out};
    SDL_RWops* rw = OpenMemoryWriter(stream);
    if (!rw) return out;
    // The last argument closes the stream, success or not. A failed save may leave partial bytes,
    // so they are cleared and the caller sees an empty vector.
    if (IMG_SavePNG_RW(surface_, rw, 1) != 0) {
        Debug::LogError(std::string("cannot encode a PNG: ") + IMG_GetError());
        out.clear();
    }
    return out;
}

bool Texture2D::SaveToPNG(const std::string& file) const {
    if (!Pixels() || IMG_SavePNG(surface_, file.c_str()) != 0) {
        Debug::LogError("cannot write the PNG file " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

// Opaque black until the first frame, as a screen that is off: a tinted image over it shows
// the tint, not what lies behind.
RenderTexture::RenderTexture(int width, int height) {
    surface_ = NewRgba(width, height);
    if (surface_) SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
}

void RenderTexture::Upload(const std::uint8_t* rgba, int stride) {
    if (!surface_ || !rgba) return;
    // Only visible pixels are copied, since both sides may pad their rows: at width 100, 400 bytes
    // per row even if the stride is 448. The source must hold as many rows as the surface.
    const size_t rowBytes = static_cast<size_t>(surface_->w) * 4;
    for (int row = 0; row < surface_->h; ++row)
        std::memcpy(static_cast<std::uint8_t*>(surface_->pixels) + row * surface_->pitch, rgba + row * stride,
                    rowBytes);
    Apply();
}

// Drops the caller's reference, and null is fine; the destructor runs once no other holder
// remains.
void DestroyTexture(std::shared_ptr<Texture2D>& texture) { texture.reset(); }

}  // namespace engine
