#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

// The SDL calls of one frame, recorded before they run: a frame whose list equals the last
// one's draws the same pixels, so it need not run at all. Textures are named by their SDL
// texture and a serial that changes with their pixels. Lists keep their capacity between
// frames, so a steady frame records without allocating.
class DrawList {
  public:
    enum class Kind : unsigned char { Clear, Fill, Copy, Geometry };
    struct Command {
        Kind kind = Kind::Clear;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        unsigned char color[4] = {0, 0, 0, 0};  // draw colour (Clear, Fill) or the texture's modulation
        SDL_Texture* texture = nullptr;
        unsigned long long serial = 0;
        int src[4] = {0, 0, 0, 0};    // Copy: x, y, w, h
        float dst[4] = {0, 0, 0, 0};  // Copy, Fill: x, y, w, h (Fill: all zero for the whole frame)
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
        bool operator==(const Command&) const = default;
    };

    void Reset();
    void Clear(SDL_Color color);
    // A null rectangle fills the whole frame.
    void Fill(const SDL_FRect* dst, SDL_Color color, SDL_BlendMode blend);
    void Copy(SDL_Texture* texture, unsigned long long serial, const SDL_Rect& src, const SDL_FRect& dst,
              SDL_RendererFlip flip, SDL_Color modulation, SDL_BlendMode blend);
    // Blended triangles; indices may be null (then every three vertices make one).
    void Geometry(SDL_Texture* texture, unsigned long long serial, const SDL_Vertex* vertices,
                  int vertexCount, const int* indices, int indexCount);

    void Replay(SDL_Renderer* renderer) const;
    bool operator==(const DrawList& other) const;

    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

  private:
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
