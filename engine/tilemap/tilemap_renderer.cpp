/*
 * Draws the tile and image layers of a map as textured quads. SetTiles lays a tile layer out ahead
 * of time: it sorts the tiles into chunks with local bounds and lists the distinct pictures, which
 * TileAt and Draw then read. Both Draw methods take the same path: the parallax shift moves the
 * layer, the camera's view is brought back into local space for culling, art is requested at its
 * size in output pixels, and the corners go to DrawQuad. Until SetTiles has made chunks, a tile
 * layer draws nothing.
 */
#include "engine/tilemap/tilemap_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

/// The view rectangle seen in the local space of `world` (an axis-aligned bound).
Rect LocalView(const Rect& view, const Affine& world) {
  // Under a rotated layer this bound is larger than the view, so culling may keep a tile that is
  // off screen but does not drop one that shows.
  Affine inv = world.Inverse();
  BoundsBuilder b;
  b.Add(inv.Apply({view.x, view.y}));
  b.Add(inv.Apply({view.x + view.width, view.y}));
  b.Add(inv.Apply({view.x, view.y + view.height}));
  b.Add(inv.Apply({view.x + view.width, view.y + view.height}));
  return b.ToRect();
}

/// Rounds the corners to whole pixels when the quad is axis-aligned, so neighbouring tiles
/// meet without seams.
void Snap(Vec2 out[4], const Affine& m) {
  // With rotation or shear, rounding each corner on its own would distort the quad, so those are
  // left as they are.
  if (m.b != 0 || m.c != 0) return;
  for (int i = 0; i < 4; ++i) out[i] = {std::round(out[i].x), std::round(out[i].y)};
}

/// Corners in the order DrawQuad wants them (the image's top-left, top-right, bottom-right,
/// bottom-left) for a tile flipped by `flips`.
void FlipCorners(Vec2 c[4], uint8_t flips) {
  if (flips & TileLayerRenderer::kFlipDiagonal) std::swap(c[1], c[3]);  // transpose
  if (flips & TileLayerRenderer::kFlipX) {
    std::swap(c[0], c[1]);
    std::swap(c[2], c[3]);
  }
  if (flips & TileLayerRenderer::kFlipY) {
    std::swap(c[0], c[3]);
    std::swap(c[1], c[2]);
  }
}

}  // namespace

// Both layer renderers pick these fields up through Inherit.
void MapLayerRenderer::DeclareFields(Fields<MapLayerRenderer>& f) {
  f.Inherit<Renderer2D>()
      .Add("parallax", &MapLayerRenderer::parallax)
      .Add("parallaxOrigin", &MapLayerRenderer::parallaxOrigin)
      .Add("color", &MapLayerRenderer::color);
}

// Tile layers ------------------------------------------------------------------------------------

void TileLayerRenderer::SetTiles(int columns, int rows, Vec2 cellSize, std::vector<Source> sources,
                                 const std::vector<MapTile>& tiles) {
  _columns = std::max(columns, 0);
  _rows = std::max(rows, 0);
  _cell = cellSize;
  _sources = std::move(sources);
  // Rounds up so a partial chunk at the edge still exists: 20 columns give (20 + 15) / 16 = 2
  // chunks, the second 4 cells wide.
  _chunkColumns = (_columns + kChunkSize - 1) / kChunkSize;
  int chunkRows = (_rows + kChunkSize - 1) / kChunkSize;
  _chunks.assign(static_cast<size_t>(_chunkColumns) * static_cast<size_t>(chunkRows), Chunk{});
  for (int cy = 0; cy < chunkRows; ++cy) {
    for (int cx = 0; cx < _chunkColumns; ++cx) {
      // Rows count from the top; the layer's bottom-left is the local origin.
      int rowEnd = std::min(_rows, (cy + 1) * kChunkSize);
      float x0 = static_cast<float>(cx * kChunkSize) * _cell.x;
      // Flips rows to y up. With 20 rows, chunk row 0 ends at row 16 and starts 4 cells up; chunk
      // row 1 ends at row 20 and starts at 0.
      float y0 = static_cast<float>(_rows - rowEnd) * _cell.y;
      _chunks[static_cast<size_t>(cy * _chunkColumns + cx)].bounds = {
          x0, y0, static_cast<float>(std::min(kChunkSize, _columns - cx * kChunkSize)) * _cell.x,
          static_cast<float>(rowEnd - cy * kChunkSize) * _cell.y};
    }
  }
  for (const MapTile& t : tiles) {
    // Tiles outside the layer or with an unknown source are dropped here, which lets Draw index
    // _sources without checking.
    if (t.column < 0 || t.row < 0 || t.column >= _columns || t.row >= _rows || t.source >= _sources.size()) continue;
    Chunk& c = _chunks[static_cast<size_t>((t.row / kChunkSize) * _chunkColumns + t.column / kChunkSize)];
    c.tiles.push_back(t);
    // Grow the chunk's bounds by pictures larger than their cell or offset from it.
    const Source& s = _sources[t.source];
    // Draw places tiles with this same formula. If the two differed, a chunk could be culled while
    // one of its tiles is in view.
    float x0 = static_cast<float>(t.column) * _cell.x + s.offset.x;
    float y0 = static_cast<float>(_rows - t.row - 1) * _cell.y + s.offset.y;
    float lx = std::min(c.bounds.x, x0), ly = std::min(c.bounds.y, y0);
    float hx = std::max(c.bounds.x + c.bounds.width, x0 + s.size.x), hy = std::max(c.bounds.y + c.bounds.height, y0 + s.size.y);
    c.bounds = {lx, ly, hx - lx, hy - ly};
  }
  // Within a chunk, lower rows draw later and so cover the rows above them. Two tiles given for
  // one cell are both kept, in no fixed order.
  for (Chunk& c : _chunks)
    std::sort(c.tiles.begin(), c.tiles.end(),
              [](const MapTile& a, const MapTile& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
  // Distinct pictures, so each is looked up once per frame.
  _pictures.clear();
  // Maps each source to its picture: sources with images a, b, a give 0, 1, 0. The natural size
  // stays zero until Draw first needs it.
  _pictureOf.assign(_sources.size(), 0);
  for (size_t i = 0; i < _sources.size(); ++i) {
    size_t p = 0;
    while (p < _pictures.size() && _pictures[p].image != _sources[i].image) ++p;
    if (p == _pictures.size()) _pictures.push_back({_sources[i].image, {}});
    _pictureOf[i] = static_cast<uint16_t>(p);
  }
}

// Scans only the chunk that holds the cell. The pointer refers to the chunk's own storage, so it
// must not be kept across a call to SetTiles.
const MapTile* TileLayerRenderer::TileAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= _columns || row >= _rows) return nullptr;
  const Chunk& c = _chunks[static_cast<size_t>((row / kChunkSize) * _chunkColumns + column / kChunkSize)];
  for (const MapTile& t : c.tiles)
    if (t.column == column && t.row == row) return &t;
  return nullptr;
}

void TileLayerRenderer::Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) {
  // Reset before the early return, so a fully transparent layer reports 0 and not the previous
  // frame's count.
  _tilesDrawn = 0;
  if (color.a <= 0 || _chunks.empty()) return;
  Vec2 shift = ParallaxShift(camera.transform().position());
  // The shift is applied after the object's own matrix, so it stays in world units whatever the
  // layer's scale or rotation. Culling below uses the same matrix and thus follows the parallax.
  Affine world = Affine::Trs(shift, 0, {1, 1}) * transform().WorldMatrix();
  Affine m = worldToOutput * world;
  Rect view = LocalView(camera.viewRect(), world);
  // Output pixels per local unit along each axis: the size each picture is rasterised at.
  float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  struct Drawn {
    TextureRef tex;
    Vec2 natural;
    bool tried = false;
  };
  thread_local std::vector<Drawn> textures;
  // The buffer is shared by the tile layers drawn on this thread, so each Draw must clear what the
  // last one left.
  textures.assign(_pictures.size(), Drawn{});
  // Pictures are rasterised at the scale of the first source that uses them.
  auto textureFor = [&](uint16_t sourceIndex) -> Drawn& {
    Drawn& d = textures[_pictureOf[sourceIndex]];
    if (d.tried) return d;
    // Set before the lookup, so a picture that fails is not requested again for each of its tiles
    // in this frame.
    d.tried = true;
    Picture& pic = _pictures[_pictureOf[sourceIndex]];
    if (pic.natural.x <= 0) pic.natural = renderer.ArtNaturalSize(pic.image);
    d.natural = pic.natural;
    const Source& s = _sources[sourceIndex];
    if (d.natural.x <= 0 || d.natural.y <= 0) return d;
    float srcW = s.rect.width > 0 ? s.rect.width : d.natural.x;
    float srcH = s.rect.height > 0 ? s.rect.height : d.natural.y;
    // Sizes the whole picture so that the source rectangle fills the tile. A 256 pixel picture
    // with a 32 pixel tile, 1 unit wide at 64 output pixels per unit, asks for 256 * 1 * 64 / 32 =
    // 512.
    int pw = SnapArtPixels(d.natural.x * s.size.x * sx / srcW);
    int ph = SnapArtPixels(d.natural.y * s.size.y * sy / srcH);
    d.tex = renderer.GetArt(pic.image, std::max(pw, 1), std::max(ph, 1));
    return d;
  };
  for (const Chunk& chunk : _chunks) {
    if (chunk.tiles.empty() || !chunk.bounds.Overlaps(view)) continue;
    for (const MapTile& t : chunk.tiles) {
      const Source& s = _sources[t.source];
      float x0 = static_cast<float>(t.column) * _cell.x + s.offset.x;
      float y0 = static_cast<float>(_rows - t.row - 1) * _cell.y + s.offset.y;
      if (x0 > view.x + view.width || y0 > view.y + view.height || x0 + s.size.x < view.x || y0 + s.size.y < view.y)
        continue;
      Drawn& d = textureFor(t.source);
      if (!d.tex) continue;
      Vec2 c[4] = {m.Apply({x0, y0 + s.size.y}), m.Apply({x0 + s.size.x, y0 + s.size.y}), m.Apply({x0 + s.size.x, y0}),
                   m.Apply({x0, y0})};
      Snap(c, m);
      FlipCorners(c, t.flips);
      Rect uv{0, 0, 1, 1};
      // Fractions of the natural size hold at whatever resolution the picture was rasterised. A
      // texture exists only when both natural sizes are positive, so the divisions are defined.
      if (s.rect.width > 0 && s.rect.height > 0)
        uv = {s.rect.x / d.natural.x, s.rect.y / d.natural.y, s.rect.width / d.natural.x, s.rect.height / d.natural.y};
      renderer.DrawQuad(c, color, d.tex.texture, uv);
      ++_tilesDrawn;
    }
  }
}

// Adds no fields of its own: cells and sources come in through SetTiles.
void TileLayerRenderer::DeclareFields(Fields<TileLayerRenderer>& f) { f.Inherit<MapLayerRenderer>(); }

// Image layers -----------------------------------------------------------------------------------

Vec2 ImageLayerRenderer::DrawSize() const {
  // Both sides must be positive; a size with just one side set falls through to the picture's own
  // size.
  if (size.x > 0 && size.y > 0) return size;
  if (image.empty()) return {};
  // Keyed by the image path, so the renderer is asked again only when `image` changes.
  if (_sizeFor != image) {
    _sizeFor = image;
    _natural = {};
    if (Renderer* r = engine().Get<Renderer>()) _natural = r->ArtNaturalSize(image);
  }
  // A 1920 x 1080 picture at 100 pixels per unit is 19.2 x 10.8 units.
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return _natural / ppu;
}

void ImageLayerRenderer::Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) {
  Vec2 s = DrawSize();
  if (s.x <= 0 || s.y <= 0 || color.a <= 0) return;
  Vec2 shift = ParallaxShift(camera.transform().position());
  Affine world = Affine::Trs(shift, 0, {1, 1}) * transform().WorldMatrix();
  Affine m = worldToOutput * world;
  int pw = SnapArtPixels(s.x * std::hypot(m.a, m.b));
  int ph = SnapArtPixels(s.y * std::hypot(m.c, m.d));
  if (pw <= 0 || ph <= 0) return;
  TextureRef tex = renderer.GetArt(image, pw, ph);
  if (!tex) return;
  // The picture spans x 0..w, y -h..0 locally; repeats step by its size to cover the view.
  Rect view = LocalView(camera.viewRect(), world);
  constexpr int kMaxRepeats = 64;
  // Without repeats both ranges stay 0..0, which is the single picture at the object.
  int kx0 = 0, kx1 = 0, ky0 = 0, ky1 = 0;
  if (repeatX) {
    // Copy kx spans kx * w to (kx + 1) * w. For w = 4 and a view from -5 to 6 this gives copies -2
    // to 1, covering -8 to 8.
    kx0 = static_cast<int>(std::floor(view.x / s.x));
    kx1 = static_cast<int>(std::floor((view.x + view.width) / s.x));
    // Bounds the number of quads when a tiny picture meets a wide view.
    kx1 = std::min(kx1, kx0 + kMaxRepeats);
  }
  if (repeatY) {
    // Copy ky hangs below its top edge, spanning (ky - 1) * h to ky * h, hence the added height.
    // The range starts one copy lower than needed, and the overlap test below skips the surplus.
    ky0 = static_cast<int>(std::floor((view.y + s.y) / s.y)) - 1;
    ky1 = static_cast<int>(std::floor((view.y + view.height + s.y) / s.y));
    ky1 = std::min(ky1, ky0 + kMaxRepeats);
  }
  for (int ky = ky0; ky <= ky1; ++ky) {
    for (int kx = kx0; kx <= kx1; ++kx) {
      float x0 = static_cast<float>(kx) * s.x, y1 = static_cast<float>(ky) * s.y;
      Rect r{x0, y1 - s.y, s.x, s.y};
      if (!r.Overlaps(view)) continue;
      Vec2 c[4] = {m.Apply({x0, y1}), m.Apply({x0 + s.x, y1}), m.Apply({x0 + s.x, y1 - s.y}), m.Apply({x0, y1 - s.y})};
      Snap(c, m);
      renderer.DrawQuad(c, color, tex.texture);
    }
  }
}

void ImageLayerRenderer::DeclareFields(Fields<ImageLayerRenderer>& f) {
  f.Inherit<MapLayerRenderer>()
      .Add("image", &ImageLayerRenderer::image)
      .Add("size", &ImageLayerRenderer::size)
      .Add("pixelsPerUnit", &ImageLayerRenderer::pixelsPerUnit)
      .Add("repeatX", &ImageLayerRenderer::repeatX)
      .Add("repeatY", &ImageLayerRenderer::repeatY);
}

}  // namespace engine
