// Draws the interface of the current engine over the world: world canvases through the main
// camera, then screen canvases over the logical screen, each element in the interface's draw
// order, as the painter works it out (UiPainter.h): sprites from their vector shapes, cut by
// their fill and tinted by their colour, with a soft pixel at every edge; icons from their cells
// of the icon atlas, tinted by their colour; symbols from the colour emoji font; texts shaped, wrapped to
// their rectangle's width and drawn centred in it at their size and colour, the parts in colour tags in the
// tag's colour; canvas groups fade what lies below them.
#pragma once

#include "engine/backend/FlatBatch.h"
#include "engine/backend/Fonts.h"
#include "engine/backend/IconAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiPainter.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace vorrowdun::engine {

class UiDrawer {
public:
    explicit UiDrawer(const IconAtlas& icons); // needs a current context
    ~UiDrawer();
    UiDrawer(const UiDrawer&)            = delete;
    UiDrawer& operator=(const UiDrawer&) = delete;

    void Draw(const Letterbox& box, int pixelHeight);

private:
    struct Atlas {
        std::unique_ptr<Fonts>                              fonts;
        GLuint                                              texture = 0;
        std::map<std::pair<std::string, float>, ShapedText> shaped; // by text and width, with these fonts
    };
    // What the batch gathers now: each kind draws with its own texture.
    enum class Batch { Plain, Glyphs, Emoji, Icons };

    // The fonts (and their texture) a text of that manifest font name is drawn with.
    [[nodiscard]] Atlas& AtlasFor(const std::string& fontName);

    // Writes `text` centred in `rect` (its object's own space) at `size`, wrapped to its width.
    void AddString(const std::string& text, const std::string& fontName, float size, Color color,
                   const Rect& rect, const Transform& place);
    void AddEmoji(const UiPaint& paint, const PaintCommand& emoji);
    void AddIcon(const UiPaint& paint, const PaintCommand& icon);
    // Screen pixels per unit of the object's own y axis, where it is drawn now.
    [[nodiscard]] float PixelsPerUnit(const Transform& place, Vector2 at) const;
    // Screen pixels between two points of the canvas's space.
    [[nodiscard]] float             PixelsBetween(Vector3 a, Vector3 b) const;
    void                            Use(Batch kind, Atlas* atlas = nullptr);
    void                            Flush();
    [[nodiscard]] const ShapedText& Shaped(Atlas& atlas, const std::string& text, float maxWidth);

    const IconAtlas&              icons_;
    FlatBatch                     batch_;
    Matrix4                       transform_;
    float                         boxScale_   = 1.0f;
    Batch                         batchKind_  = Batch::Plain;
    Atlas*                        batchAtlas_ = nullptr;
    std::map<std::string, Atlas>  atlases_;     // by font file ("" for the system faces)
    std::map<std::string, Atlas*> atlasOfFont_; // by manifest font name
    EmojiFont                     emoji_;
    GLuint                        emojiTexture_ = 0;
};

} // namespace vorrowdun::engine
