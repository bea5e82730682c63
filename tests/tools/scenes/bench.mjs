// Times the canvas benchmark frame (bench/gfx/CanvasBench.cpp draws the same one) with the WebAssembly build:
// 10,000 mixed shapes on 1920 × 1080, best of several frames. Writes reference-timing.json beside itself.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import CanvasKitInit from 'canvaskit-wasm/bin/canvaskit.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const CK = await CanvasKitInit({ locateFile: (f) => path.join(here, 'node_modules/canvaskit-wasm/bin', f) });

function frame(canvas) {
  let seed = 12345;
  const r = () => { seed = ((Math.imul(seed, 1103515245) + 12345) >>> 0) & 0x7fffffff; return seed / 2147483648; };
  const paint = new CK.Paint();
  const blur = CK.ImageFilter.MakeBlur(4, 4, CK.TileMode.Decal, null);
  canvas.clear(CK.WHITE);
  for (let i = 0; i < 10000; i++) {
    const x = r() * 1920, y = r() * 1080, w = 8 + r() * 120, h = 8 + r() * 120;
    const rgb = Math.floor(r() * 0xffffff), a = 128 + Math.floor(r() * 127);
    const color = CK.Color((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, a / 255);
    const stroke = 1 + r() * 6;
    paint.setColor(color);
    paint.setAntiAlias(true);
    paint.setStyle(CK.PaintStyle.Fill);
    paint.setShader(null);
    paint.setImageFilter(i % 500 === 0 ? blur : null);
    const rect = CK.LTRBRect(x, y, x + w, y + h);
    switch (i % 10) {
      case 0: canvas.drawRect(rect, paint); break;
      case 1: canvas.drawOval(rect, paint); break;
      case 2: canvas.drawRRect(CK.RRectXY(rect, w / 5, h / 5), paint); break;
      case 3: paint.setStyle(CK.PaintStyle.Stroke); paint.setStrokeWidth(stroke); canvas.drawRect(rect, paint); break;
      case 4: paint.setStyle(CK.PaintStyle.Stroke); paint.setStrokeWidth(stroke); canvas.drawOval(rect, paint); break;
      case 5: { const p = new CK.Path(); p.moveTo(x, y + h); p.lineTo(x + w / 2, y); p.lineTo(x + w, y + h); p.close(); canvas.drawPath(p, paint); p.delete(); break; }
      case 6: { const s = CK.Shader.MakeLinearGradient([x, y], [x + w, y + h], [color, CK.Color(20, 40, 200, 1)], null, CK.TileMode.Clamp); paint.setShader(s); canvas.drawRect(rect, paint); s.delete(); break; }
      case 7: { const s = CK.Shader.MakeRadialGradient([x + w / 2, y + h / 2], Math.max(w, h) / 2, [color, CK.Color(255, 255, 255, 0)], null, CK.TileMode.Clamp); paint.setShader(s); canvas.drawOval(rect, paint); s.delete(); break; }
      case 8: paint.setStyle(CK.PaintStyle.Stroke); paint.setStrokeWidth(stroke); paint.setStrokeCap(CK.StrokeCap.Round); canvas.drawLine(x, y, x + w, y + h, paint); paint.setStrokeCap(CK.StrokeCap.Butt); break;
      case 9: { const p = new CK.Path(); p.moveTo(x, y); p.cubicTo(x + w, y, x, y + h, x + w, y + h); paint.setStyle(CK.PaintStyle.Stroke); paint.setStrokeWidth(stroke); canvas.drawPath(p, paint); p.delete(); break; }
    }
  }
  paint.delete();
  blur.delete();
}

const surface = CK.MakeSurface(1920, 1080);
const times = [];
for (let run = 0; run < 6; run++) {
  const start = performance.now();
  frame(surface.getCanvas());
  surface.flush();
  surface.getCanvas().readPixels(0, 0, { width: 1, height: 1, colorType: CK.ColorType.RGBA_8888, alphaType: CK.AlphaType.Unpremul, colorSpace: CK.ColorSpace.SRGB });
  times.push(performance.now() - start);
}
const best = Math.min(...times.slice(1));
fs.writeFileSync(path.join(here, 'reference-timing.json'), JSON.stringify({ frameMs: Number(best.toFixed(2)) }, null, 1) + '\n');
console.log(`canvas frame (WebAssembly build): ${best.toFixed(2)} ms (best of ${times.length - 1})`);
