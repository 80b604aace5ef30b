/*
 * Records a frame's drawing as plain commands, compares it with another recording, and runs it on
 * an SDL renderer. Reset starts a frame, the drawing calls append in order, and Replay issues them
 * in that same order. Triangles live in two arrays shared by the whole list, and each Geometry
 * command refers to its own stretch of them. Nothing reaches SDL before Replay, so the recorded
 * textures must still exist then.
 */
#include "engine/render/DrawList.h"

#include <cstring>

namespace engine {

void DrawList::Reset() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void DrawList::Clear(SDL_Color color) {
    // Fields a kind does not use keep their defaults, so they cannot make two equal commands
    // compare unequal.
    Command c;
    c.kind = Kind::Clear;
    c.color[0] = color.r, c.color[1] = color.g, c.color[2] = color.b, c.color[3] = color.a;
    commands_.push_back(c);
}

void DrawList::Fill(const SDL_FRect* dst, SDL_Color color, SDL_BlendMode blend) {
    Command c;
    c.kind = Kind::Fill;
    c.blend = blend;
    c.color[0] = color.r, c.color[1] = color.g, c.color[2] = color.b, c.color[3] = color.a;
    // With a null dst the rectangle stays all zero, which Replay reads as the whole frame.
    if (dst) c.dst[0] = dst->x, c.dst[1] = dst->y, c.dst[2] = dst->w, c.dst[3] = dst->h;
    commands_.push_back(c);
}

void DrawList::Copy(SDL_Texture* texture, unsigned long long serial, const SDL_Rect& src,
                    const SDL_FRect& dst, SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend) {
    Command c;
    c.kind = Kind::Copy;
    c.blend = blend;
    c.color[0] = modulation.r, c.color[1] = modulation.g, c.color[2] = modulation.b,
    c.color[3] = modulation.a;
    c.texture = texture;
    // Replay does not use the serial; it is there so that a texture whose pixels changed makes the
    // lists differ.
    c.serial = serial;
    c.src[0] = src.x, c.src[1] = src.y, c.src[2] = src.w, c.src[3] = src.h;
    c.dst[0] = dst.x, c.dst[1] = dst.y, c.dst[2] = dst.w, c.dst[3] = dst.h;
    c.flip = flip;
    commands_.push_back(c);
}

void DrawList::Geometry(SDL_Texture* texture, unsigned long long serial, const SDL_Vertex* vertices,
                        int vertexCount, const int* indices, int indexCount) {
    Command c;
    c.kind = Kind::Geometry;
    c.texture = texture;
    c.serial = serial;
    // Offsets rather than pointers, since the arrays may move as they grow. If 4 vertices and 6
    // indices are already stored, this command starts at vertex 4 and index 6.
    c.firstVertex = static_cast<int>(vertices_.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(indices_.size());
    c.indexCount = indices ? indexCount : 0;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Stored as given, counted from the command's own first vertex; Replay passes that vertex as
    // the base, so they need no shifting.
    if (indices) indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(c);
}

void DrawList::Replay(SDL_Renderer* renderer) const {
    for (const Command& c : commands_) {
        switch (c.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
                SDL_RenderClear(renderer);
                break;
            case Kind::Fill: {
                const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
                const bool whole = dst.w == 0.0f && dst.h == 0.0f;
                SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                SDL_RenderFillRectF(renderer, whole ? nullptr : &dst);
                break;
            }
            case Kind::Copy: {
                const SDL_Rect src{c.src[0], c.src[1], c.src[2], c.src[3]};
                const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
                // SDL keeps blend mode and modulation on the texture, so they are set for every
                // copy; otherwise the previous use of the same texture would show through.
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
                SDL_SetTextureAlphaMod(c.texture, c.color[3]);
                if (c.flip != SDL_FLIP_NONE)
                    SDL_RenderCopyExF(renderer, c.texture, &src, &dst, 0.0, nullptr, c.flip);
                else
                    SDL_RenderCopyF(renderer, c.texture, &src, &dst);
                break;
            }
            case Kind::Geometry:
                // Clears any tint or blend mode that an earlier Copy left on the texture.
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                }
                // Triangles without a texture take their blend mode from the renderer, which a
                // Fill may have changed.
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, c.vertexCount,
                                   c.indexCount ? indices_.data() + c.firstIndex : nullptr, c.indexCount);
                break;
        }
    }
    // SDL may batch its calls; this hands them on before returning.
    SDL_RenderFlush(renderer);
}

bool DrawList::operator==(const DrawList& other) const {
    // SDL_Vertex is three packed members of 4-byte fields: no padding to compare.
    static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color));
    // The sizes are compared before the bytes, so memcmp stays inside both arrays. Comparing bytes
    // is stricter than comparing floats: 0.0 and -0.0 differ here, which costs at most a needless
    // redraw.
    return commands_ == other.commands_ && indices_ == other.indices_ &&
           vertices_.size() == other.vertices_.size() &&
           (vertices_.empty() ||  // an empty list may have no storage: memcmp must not see null
            std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0);
}

}  // namespace engine
