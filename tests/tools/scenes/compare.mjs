// Writes a magnified side-by-side of two PNGs (ours, reference) and their difference (8x, red).
// Usage: node compare.mjs ours.png reference.png out.png
import fs from 'node:fs';
import CanvasKitInit from 'canvaskit-wasm/bin/canvaskit.js';
const CK = await CanvasKitInit({ locateFile: (f) => new URL('./node_modules/canvaskit-wasm/bin/' + f, import.meta.url).pathname });
const [a, b, out] = process.argv.slice(2);
const ia = CK.MakeImageFromEncoded(fs.readFileSync(a)), ib = CK.MakeImageFromEncoded(fs.readFileSync(b));
const w = ia.width(), h = ia.height(), S = 6;
const s = CK.MakeSurface(w * S * 3 + 20, h * S); const c = s.getCanvas();
c.clear(CK.Color(128,128,128,1));
const info = { width: w, height: h, colorType: CK.ColorType.RGBA_8888, alphaType: CK.AlphaType.Unpremul, colorSpace: CK.ColorSpace.SRGB };
const pa = ia.readPixels(0, 0, info), pb = ib.readPixels(0, 0, info);
const d = new Uint8Array(w * h * 4);
for (let i = 0; i < w * h; i++) { let m = 0; for (let k = 0; k < 4; k++) m = Math.max(m, Math.abs(pa[i*4+k] - pb[i*4+k])); d.set([Math.min(255, m * 8), 0, 0, 255], i * 4); }
const idiff = CK.MakeImage(info, d, w * 4);
let x = 0;
for (const im of [ia, ib, idiff]) { c.drawImageRectOptions(im, CK.LTRBRect(0,0,w,h), CK.LTRBRect(x,0,x+w*S,h*S), CK.FilterMode.Nearest, CK.MipmapMode.None, null); x += w*S + 10; }
fs.writeFileSync(out, s.makeImageSnapshot().encodeToBytes());
