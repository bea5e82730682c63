// Side by side in one invocation: bench_gfx and the native build of the reference drawing library (its
// CPU raster back end, as packaged for Node: @napi-rs/canvas) on the same canvas frames, shape kinds,
// boolean-operation families and stroke families, alternating for several rounds. Prints each family's
// best time per round for both and the ratio native / ours (above 1: ours is faster).
//
// The native canvas is driven through JavaScript: each canvas figure has the same frame drawn fully
// clipped away (every call made, nothing drawn) subtracted, which leaves the library's own work.
//
// Usage (after npm install here): node bench-native.mjs [--bench path/to/bench_gfx] [--rounds 5]
//                                                       [--only regex]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const { createCanvas, Path2D, PathOp, FillType, StrokeCap, StrokeJoin } = require('@napi-rs/canvas');

const here = path.dirname(fileURLToPath(import.meta.url));
const dataDir = path.join(here, '..', 'data', 'paths');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const benchPath = option('--bench', path.join(here, '..', '..', 'build', 'bench', 'gfx', 'bench_gfx'));
const rounds = Number(option('--rounds', '5'));
const only = new RegExp(option('--only', '.'));

// ---- Canvas frames, drawn as bench/gfx/CanvasBench.cpp draws them.

const KINDS = ['fill-rect', 'fill-oval', 'fill-rrect', 'stroke-rect', 'stroke-oval', 'fill-triangle', 'gradient-linear',
  'gradient-radial', 'stroke-line', 'stroke-cubic'];

function drawShapes(ctx, count, onlyKind) {
  let seed = 12345;
  const r = () => { seed = ((Math.imul(seed, 1103515245) + 12345) >>> 0) & 0x7fffffff; return seed / 2147483648; };
  ctx.fillStyle = '#ffffff';
  ctx.fillRect(0, 0, 1920, 1080);
  ctx.miterLimit = 4;
  for (let i = 0; i < count; i++) {
    const x = r() * 1920, y = r() * 1080, w = 8 + r() * 120, h = 8 + r() * 120;
    const rgb = Math.floor(r() * 0xffffff), a = 128 + Math.floor(r() * 127);
    const color = `rgba(${(rgb >> 16) & 255},${(rgb >> 8) & 255},${rgb & 255},${a / 255})`;
    const stroke = 1 + r() * 6;
    // A canvas filter blurs a layer as large as the clip: bound it to the blurred shape, as ours is.
    const blurred = i % 500 === 0;
    if (blurred) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x - 12 - stroke, y - 12 - stroke, w + 24 + 2 * stroke, h + 24 + 2 * stroke);
      ctx.clip();
      ctx.filter = 'blur(4px)';
    }
    ctx.fillStyle = color;
    ctx.strokeStyle = color;
    ctx.lineWidth = stroke;
    switch (KINDS[onlyKind ?? i % 10]) {
      case 'fill-rect': ctx.fillRect(x, y, w, h); break;
      case 'fill-oval': ctx.beginPath(); ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI); ctx.fill(); break;
      case 'fill-rrect': ctx.beginPath(); ctx.roundRect(x, y, w, h, [{ x: w / 5, y: h / 5 }]); ctx.fill(); break;
      case 'stroke-rect': ctx.strokeRect(x, y, w, h); break;
      case 'stroke-oval': ctx.beginPath(); ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI); ctx.stroke(); break;
      case 'fill-triangle': ctx.beginPath(); ctx.moveTo(x, y + h); ctx.lineTo(x + w / 2, y); ctx.lineTo(x + w, y + h); ctx.closePath(); ctx.fill(); break;
      case 'gradient-linear': {
        const g = ctx.createLinearGradient(x, y, x + w, y + h);
        g.addColorStop(0, color); g.addColorStop(1, 'rgb(20,40,200)');
        ctx.fillStyle = g; ctx.fillRect(x, y, w, h); break;
      }
      case 'gradient-radial': {
        const g = ctx.createRadialGradient(x + w / 2, y + h / 2, 0, x + w / 2, y + h / 2, Math.max(w, h) / 2);
        g.addColorStop(0, color); g.addColorStop(1, 'rgba(255,255,255,0)');
        ctx.fillStyle = g; ctx.beginPath(); ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI); ctx.fill(); break;
      }
      case 'stroke-line': ctx.lineCap = 'round'; ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x + w, y + h); ctx.stroke(); ctx.lineCap = 'butt'; break;
      case 'stroke-cubic': ctx.beginPath(); ctx.moveTo(x, y); ctx.bezierCurveTo(x + w, y, x, y + h, x + w, y + h); ctx.stroke(); break;
    }
    if (blurred) ctx.restore();
  }
}

function timeCanvas(count, kind, repeats) {
  const canvas = createCanvas(1920, 1080);
  const ctx = canvas.getContext('2d');
  const run = (clipped) => {
    let best = Infinity;
    for (let k = 0; k < repeats; k++) {
      ctx.save();
      if (clipped) { ctx.beginPath(); ctx.rect(0, 0, 0, 0); ctx.clip(); }
      const t0 = process.hrtime.bigint();
      drawShapes(ctx, count, kind);
      ctx.getImageData(0, 0, 1, 1);
      best = Math.min(best, Number(process.hrtime.bigint() - t0) / 1e6);
      ctx.restore();
    }
    return best;
  };
  const drawn = run(false), calls = run(true);
  return { ms: Math.max(drawn - calls, 0), calls };
}

// ---- Path operations and strokes, from the committed case families.

function shape(s) {
  const p = new Path2D(s.d);
  p.setFillType(s.fill === 'evenodd' ? FillType.EvenOdd : FillType.Winding);
  return p;
}
const OPS = { union: PathOp.Union, difference: PathOp.Difference, intersect: PathOp.Intersect, xor: PathOp.Xor };

function best(fn, repeats) {
  let min = Infinity;
  for (let r = 0; r < repeats; ++r) {
    const t0 = process.hrtime.bigint();
    fn();
    min = Math.min(min, Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return min;
}

function strokeFamily(name) {
  if (name.startsWith('closed-')) return 'strokes-closed';
  if (/^(cubic|s-curve|quad)-/.test(name)) return 'strokes-curves';
  return 'strokes-lines';
}

function pathFamilies() {
  const families = {};
  for (const file of fs.readdirSync(dataDir).filter((f) => /^ops-.*\.json$/.test(f)).sort()) {
    const cases = JSON.parse(fs.readFileSync(path.join(dataDir, file), 'utf8')).filter((c) => c.kind === 'op');
    const inputs = cases.map((c) => [shape(c.a), shape(c.b), OPS[c.op]]);
    families[file.replace(/\.json$/, '')] = () => { for (const [a, b, op] of inputs) new Path2D(a).op(b, op); };
  }
  const strokes = JSON.parse(fs.readFileSync(path.join(dataDir, 'strokes.json'), 'utf8')).filter((c) => c.kind === 'stroke');
  const byFamily = {};
  for (const c of strokes) {
    (byFamily[strokeFamily(c.name)] ||= []).push({
      src: shape(c.path), dash: c.dash, fill: c.style === 'strokeandfill',
      opts: { width: c.width, miterLimit: c.miter,
        cap: { butt: StrokeCap.Butt, round: StrokeCap.Round, square: StrokeCap.Square }[c.cap],
        join: { miter: StrokeJoin.Miter, round: StrokeJoin.Round, bevel: StrokeJoin.Bevel }[c.join] },
    });
  }
  for (const [name, list] of Object.entries(byFamily)) {
    families[name] = () => {
      for (const s of list) {
        const p = new Path2D(s.src);
        if (s.dash) p.dash(s.dash[0], s.dash[1], 0);
        p.stroke(s.opts);
        if (s.fill) p.op(s.src, PathOp.Union);
      }
    };
  }
  const circles = [];
  for (let i = 0; i < 200; ++i) {
    const a = i * 0.3, r = 4 + i * 0.9, p = new Path2D();
    p.ellipse(200 + r * Math.cos(a), 200 + r * Math.sin(a), 12, 12, 0, 0, 2 * Math.PI);
    circles.push(p);
  }
  families['chain-200-circles-sequential'] = () => { const acc = new Path2D(); for (const c of circles) acc.op(c, PathOp.Union); };
  return families;
}

// ---- Ours: bench_gfx's figures (fastest repetition) by the same names.

function ours(filter) {
  const out = execFileSync(benchPath, [`--benchmark_filter=${filter}`, '--benchmark_format=json', '--benchmark_repetitions=3',
    '--benchmark_report_aggregates_only=true'], { maxBuffer: 64 << 20 }).toString();
  const result = {};
  for (const b of JSON.parse(out).benchmarks) {
    if (b.aggregate_name !== 'min' && b.aggregate_name !== 'mean') continue;
    const ms = b.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
    let name = b.run_name.replace(/\/iterations:\d+|\/repeats:\d+/g, '');
    if (name === 'BM_CanvasFrame') name = 'frame-10000';
    else if (name.startsWith('BM_CanvasShapes/')) name = 'shapes-' + KINDS[Number(name.split('/')[1])];
    if (b.aggregate_name === 'min' || !(name in result)) result[name] = Math.min(result[name] ?? Infinity, ms);
  }
  return result;
}

const families = pathFamilies();
const nativeRuns = {
  'frame-10000': () => timeCanvas(10000, undefined, 3),
  ...Object.fromEntries(KINDS.map((k, i) => [`shapes-${k}`, () => timeCanvas(2000, i, 3)])),
  ...Object.fromEntries(Object.entries(families).map(([name, fn]) => [name, () => ({ ms: best(fn, 10) })])),
};
const names = Object.keys(nativeRuns).filter((n) => only.test(n));
const ourFilter = ['BM_CanvasFrame', 'BM_CanvasShapes', 'ops-', 'strokes-', 'chain-200-circles-sequential'].join('|');

const table = Object.fromEntries(names.map((n) => [n, { ours: [], native: [], calls: [] }]));
const loads = [];
for (let round = 0; round < rounds; round++) {
  const order = round % 2 === 0 ? ['ours', 'native'] : ['native', 'ours'];
  for (const side of order) {
    loads.push(os.loadavg()[0]);
    if (side === 'ours') {
      const figures = ours(ourFilter);
      for (const n of names) if (n in figures) table[n].ours.push(figures[n]);
    } else {
      for (const n of names) {
        const r = nativeRuns[n]();
        table[n].native.push(r.ms);
        if (r.calls !== undefined) table[n].calls.push(r.calls);
      }
    }
  }
}

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN; };
const f = (v) => (Number.isFinite(v) ? v.toFixed(v < 10 ? 3 : 1) : '-').padStart(9);
console.log(`${rounds} rounds, alternating; load average ${Math.min(...loads).toFixed(1)}-${Math.max(...loads).toFixed(1)} on ${os.cpus().length} CPUs`);
console.log(`${'family'.padEnd(30)} ${'ours ms'.padStart(9)} ${'native ms'.padStart(9)} ${'JS calls'.padStart(9)} ${'ratio'.padStart(6)}   per round (native/ours)`);
for (const n of names) {
  const t = table[n];
  const o = median(t.ours), nat = median(t.native);
  const perRound = t.ours.map((v, i) => (t.native[i] / v).toFixed(2)).join(' ');
  console.log(`${n.padEnd(30)} ${f(o)} ${f(nat)} ${f(median(t.calls))} ${(nat / o).toFixed(2).padStart(6)}   ${perRound}`);
}
