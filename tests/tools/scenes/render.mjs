// Renders canvas test scenes (JSON) into reference PNGs with the WebAssembly build of the drawing library.
// Usage: node render.mjs [folder]   (default: tests/data/scenes). Writes <scene>.png beside each <scene>.json.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import CanvasKitInit from 'canvaskit-wasm/bin/canvaskit.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const folder = path.resolve(process.argv[2] ?? path.join(here, '../../data/scenes'));
const CK = await CanvasKitInit({ locateFile: (f) => path.join(here, 'node_modules/canvaskit-wasm/bin', f) });

// "#AARRGGBB" → colour
function color(text) {
  const v = parseInt(text.slice(1), 16) >>> 0;
  return CK.Color((v >>> 16) & 255, (v >>> 8) & 255, v & 255, ((v >>> 24) & 255) / 255);
}
const enumOf = (table, name, fallback) => (name === undefined ? fallback : table[name[0].toUpperCase() + name.slice(1)]);
const tile = (name) => enumOf(CK.TileMode, name ?? 'clamp');
const blend = (name) => CK.BlendMode[name];
const rect = (r) => CK.LTRBRect(r[0], r[1], r[2], r[3]);
const matrix = (m) => (m ? m : undefined);

// Generated images, identical to the C++ side (SceneTests.cpp).
export function imagePixels(desc) {
  const { width, height } = desc;
  const px = new Uint8Array(width * height * 4);
  const c = desc.colors.map((t) => { const v = parseInt(t.slice(1), 16) >>> 0; return [(v >>> 16) & 255, (v >>> 8) & 255, v & 255, (v >>> 24) & 255]; });
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) {
    let k;
    if (desc.kind === 'checker') k = c[(Math.floor(x / desc.cell) + Math.floor(y / desc.cell)) % 2];
    else { // ramp: first colour to second, left to right
      const t = width > 1 ? x / (width - 1) : 0;
      k = [0, 1, 2, 3].map((i) => Math.round(c[0][i] + (c[1][i] - c[0][i]) * t));
    }
    px.set(k, (y * width + x) * 4);
  }
  return px;
}
function makeImage(desc) {
  return CK.MakeImage({ width: desc.width, height: desc.height, alphaType: CK.AlphaType.Unpremul,
    colorType: CK.ColorType.RGBA_8888, colorSpace: CK.ColorSpace.SRGB }, imagePixels(desc), desc.width * 4);
}
function sampling(q) {
  switch (q ?? 'none') {
    case 'none': return [CK.FilterMode.Nearest, CK.MipmapMode.None];
    case 'low': return [CK.FilterMode.Linear, CK.MipmapMode.None];
    default: return [CK.FilterMode.Linear, CK.MipmapMode.Linear];
  }
}

function shader(s, q) {
  if (!s) return null;
  const colors = s.colors?.map(color);
  const pos = s.positions ?? null;
  switch (s.type) {
    case 'color': return CK.Shader.MakeColor(color(s.color), CK.ColorSpace.SRGB);
    case 'linear': return CK.Shader.MakeLinearGradient(s.p0, s.p1, colors, pos, tile(s.tile), matrix(s.matrix));
    case 'radial': return CK.Shader.MakeRadialGradient(s.center, s.radius, colors, pos, tile(s.tile), matrix(s.matrix));
    case 'conical': return CK.Shader.MakeTwoPointConicalGradient(s.p0, s.r0, s.p1, s.r1, colors, pos, tile(s.tile), matrix(s.matrix));
    case 'sweep': return CK.Shader.MakeSweepGradient(s.center[0], s.center[1], colors, pos, tile(s.tile), matrix(s.matrix) ?? null, 0, s.start ?? 0, s.end ?? 360);
    case 'image': { const [fm, mm] = sampling(q); return makeImage(s.image).makeShaderOptions(tile(s.tileX), tile(s.tileY), fm, mm, matrix(s.matrix)); }
  }
  throw new Error('shader ' + s.type);
}
function colorFilter(f) {
  if (!f) return null;
  switch (f.type) {
    case 'blend': return CK.ColorFilter.MakeBlend(color(f.color), blend(f.mode));
    case 'matrix': return CK.ColorFilter.MakeMatrix(f.matrix);
    case 'luma': return CK.ColorFilter.MakeLuma();
    case 'compose': return CK.ColorFilter.MakeCompose(colorFilter(f.outer), colorFilter(f.inner));
  }
  throw new Error('color filter ' + f.type);
}
function imageFilter(f) {
  if (!f) return null;
  const input = imageFilter(f.input);
  switch (f.type) {
    case 'blur': return CK.ImageFilter.MakeBlur(f.sigmaX, f.sigmaY, tile(f.tile ?? 'decal'), input);
    case 'dropShadow': return (f.only ? CK.ImageFilter.MakeDropShadowOnly : CK.ImageFilter.MakeDropShadow)(f.dx, f.dy, f.sigmaX, f.sigmaY, color(f.color), input);
    case 'colorFilter': return CK.ImageFilter.MakeColorFilter(colorFilter(f.filter), input);
    case 'offset': return CK.ImageFilter.MakeOffset(f.dx, f.dy, input);
    case 'compose': return CK.ImageFilter.MakeCompose(imageFilter(f.outer), imageFilter(f.inner));
  }
  throw new Error('image filter ' + f.type);
}
function paint(p = {}) {
  const k = new CK.Paint();
  k.setColor(color(p.color ?? '#FF000000'));
  k.setAntiAlias(p.antialias ?? false);
  if (p.style) k.setStyle(enumOf(CK.PaintStyle, p.style === 'strokeAndFill' ? 'strokeAndFill' : p.style));
  if (p.style === 'strokeAndFill') k.setStyle(CK.PaintStyle.StrokeAndFill ?? CK.PaintStyle.Stroke);
  if (p.strokeWidth !== undefined) k.setStrokeWidth(p.strokeWidth);
  if (p.cap) k.setStrokeCap(enumOf(CK.StrokeCap, p.cap));
  if (p.join) k.setStrokeJoin(enumOf(CK.StrokeJoin, p.join));
  if (p.miter !== undefined) k.setStrokeMiter(p.miter);
  if (p.blendMode) k.setBlendMode(blend(p.blendMode));
  if (p.shader) k.setShader(shader(p.shader, p.filterQuality));
  if (p.colorFilter) k.setColorFilter(colorFilter(p.colorFilter));
  if (p.imageFilter) k.setImageFilter(imageFilter(p.imageFilter));
  if (p.maskFilter) k.setMaskFilter(CK.MaskFilter.MakeBlur(enumOf(CK.BlurStyle, p.maskFilter.style ?? 'normal'), p.maskFilter.sigma, true));
  if (p.dash) k.setPathEffect(CK.PathEffect.MakeDash(p.dash.intervals, p.dash.phase ?? 0));
  return k;
}
function makePath(op) {
  const p = CK.Path.MakeFromSVGString(op.path);
  if (!p) throw new Error('bad path ' + op.path);
  if (op.fillType) p.setFillType(enumOf(CK.FillType, op.fillType));
  return p;
}
const clipOp = (name) => (name === 'difference' ? CK.ClipOp.Difference : CK.ClipOp.Intersect);

function run(canvas, op) {
  switch (op.op) {
    case 'clear': canvas.clear(color(op.color)); break;
    case 'save': canvas.save(); break;
    case 'saveLayer': canvas.saveLayer(op.paint ? paint(op.paint) : undefined, op.bounds ? rect(op.bounds) : null); break;
    case 'restore': canvas.restore(); break;
    case 'translate': canvas.translate(op.dx, op.dy); break;
    case 'scale': canvas.scale(op.sx, op.sy); break;
    case 'rotate': canvas.rotate(op.degrees, op.px ?? 0, op.py ?? 0); break;
    case 'skew': canvas.skew(op.sx, op.sy); break;
    case 'concat': canvas.concat(op.matrix); break;
    case 'clipRect': canvas.clipRect(rect(op.rect), clipOp(op.clipOp), op.antialias ?? false); break;
    case 'clipRRect': canvas.clipRRect(CK.RRectXY(rect(op.rect), op.rx, op.ry), clipOp(op.clipOp), op.antialias ?? false); break;
    case 'clipPath': canvas.clipPath(makePath(op), clipOp(op.clipOp), op.antialias ?? false); break;
    case 'drawColor': canvas.drawColor(color(op.color), blend(op.mode ?? 'SrcOver')); break;
    case 'drawPaint': canvas.drawPaint(paint(op.paint)); break;
    case 'drawRect': canvas.drawRect(rect(op.rect), paint(op.paint)); break;
    case 'drawRRect': canvas.drawRRect(CK.RRectXY(rect(op.rect), op.rx, op.ry), paint(op.paint)); break;
    case 'drawOval': canvas.drawOval(rect(op.rect), paint(op.paint)); break;
    case 'drawCircle': canvas.drawCircle(op.cx, op.cy, op.r, paint(op.paint)); break;
    case 'drawLine': canvas.drawLine(op.x0, op.y0, op.x1, op.y1, paint(op.paint)); break;
    case 'drawPoints': canvas.drawPoints(enumOf(CK.PointMode, op.mode), op.points.flat(), paint(op.paint)); break;
    case 'drawPath': canvas.drawPath(makePath(op), paint(op.paint)); break;
    case 'drawImage': {
      const img = makeImage(op.image);
      const [fm, mm] = sampling(op.paint?.filterQuality);
      const src = op.src ?? [0, 0, op.image.width, op.image.height];
      if ((op.constraint ?? 'strict') === 'strict') {
        canvas.drawImageRectOptions(img, rect(src), rect(op.dst), fm, mm, op.paint ? paint(op.paint) : null);
      } else {
        // The fast constraint samples the whole image (clamped at its edges) through src → dst, as the
        // library does; the bindings offer it only this way for filtered sampling.
        const sx = (op.dst[2] - op.dst[0]) / (src[2] - src[0]), sy = (op.dst[3] - op.dst[1]) / (src[3] - src[1]);
        const local = [sx, 0, op.dst[0] - src[0] * sx, 0, sy, op.dst[1] - src[1] * sy, 0, 0, 1];
        const k = op.paint ? paint(op.paint) : new CK.Paint();
        if (!op.paint) k.setColor(CK.Color(0, 0, 0, 1));
        k.setShader(img.makeShaderOptions(CK.TileMode.Clamp, CK.TileMode.Clamp, fm, mm, local));
        canvas.drawRect(rect(op.dst), k);
      }
      break;
    }
    default: throw new Error('unknown op ' + op.op);
  }
}

let count = 0;
for (const file of fs.readdirSync(folder).filter((f) => f.endsWith('.json')).sort()) {
  const scene = JSON.parse(fs.readFileSync(path.join(folder, file), 'utf8'));
  const surface = CK.MakeSurface(scene.width, scene.height);
  const canvas = surface.getCanvas();
  for (const op of scene.ops) run(canvas, op);
  surface.flush();
  const png = surface.makeImageSnapshot().encodeToBytes();
  fs.writeFileSync(path.join(folder, file.replace(/\.json$/, '.png')), png);
  surface.delete();
  count++;
}
console.log(`rendered ${count} scenes in ${folder}`);
