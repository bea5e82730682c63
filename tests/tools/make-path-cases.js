// Writes the reference path cases under tests/data/paths/: boolean operations and stroke
// outlines computed by the WebAssembly build of the drawing library.
// Run: cd tests/tools && npm install && node make-path-cases.js
'use strict';

const fs = require('fs');
const path = require('path');
const pk = require('./pathkit.js');

const outDir = path.join(__dirname, '..', 'data', 'paths');
const K = 0.5522847;

function rng(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const r2 = (v) => String(Math.round(v * 1000) / 1000);
const pt = (x, y) => `${r2(x)} ${r2(y)}`;

function poly(points, reverse = false) {
  const p = reverse ? points.slice().reverse() : points;
  return `M${pt(...p[0])}` + p.slice(1).map((q) => `L${pt(...q)}`).join('') + 'Z';
}

function rect(x, y, w, h, reverse = false) {
  return poly([[x, y], [x + w, y], [x + w, y + h], [x, y + h]], reverse);
}

function ellipse(cx, cy, rx, ry, reverse = false) {
  const kx = rx * K, ky = ry * K;
  let segs = [
    [[cx + rx, cy], [cx + rx, cy + ky], [cx + kx, cy + ry], [cx, cy + ry]],
    [[cx, cy + ry], [cx - kx, cy + ry], [cx - rx, cy + ky], [cx - rx, cy]],
    [[cx - rx, cy], [cx - rx, cy - ky], [cx - kx, cy - ry], [cx, cy - ry]],
    [[cx, cy - ry], [cx + kx, cy - ry], [cx + rx, cy - ky], [cx + rx, cy]],
  ];
  if (reverse) segs = segs.reverse().map((s) => s.slice().reverse());
  return `M${pt(...segs[0][0])}` + segs.map((s) => `C${pt(...s[1])} ${pt(...s[2])} ${pt(...s[3])}`).join('') + 'Z';
}

const circle = (cx, cy, r, reverse = false) => ellipse(cx, cy, r, r, reverse);

function star(cx, cy, ro, ri, n, rot) {
  const p = [];
  for (let i = 0; i < 2 * n; ++i) {
    const a = rot + (Math.PI * i) / n, r = i % 2 ? ri : ro;
    p.push([cx + r * Math.cos(a), cy + r * Math.sin(a)]);
  }
  return poly(p);
}

function polygram(cx, cy, r, n, k, rot) {
  const p = [];
  for (let i = 0; i < n; ++i) {
    const a = rot + (2 * Math.PI * i * k) / n;
    p.push([cx + r * Math.cos(a), cy + r * Math.sin(a)]);
  }
  return poly(p);
}

function cubicBlob(rand, cx, cy, r, n) {
  const p = [];
  for (let i = 0; i < n; ++i) {
    const a = (2 * Math.PI * i) / n, rr = r * (0.5 + rand());
    p.push([cx + rr * Math.cos(a), cy + rr * Math.sin(a)]);
  }
  // Catmull-Rom through the points, as cubics.
  let d = `M${pt(...p[0])}`;
  for (let i = 0; i < n; ++i) {
    const p0 = p[(i + n - 1) % n], p1 = p[i], p2 = p[(i + 1) % n], p3 = p[(i + 2) % n];
    const c1 = [p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6];
    const c2 = [p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6];
    d += `C${pt(...c1)} ${pt(...c2)} ${pt(...p2)}`;
  }
  return d + 'Z';
}

function quadBlob(rand, cx, cy, r, n) {
  let d = '';
  for (let i = 0; i < n; ++i) {
    const a = (2 * Math.PI * i) / n, b = (2 * Math.PI * (i + 0.5)) / n;
    const on = [cx + r * Math.cos(a), cy + r * Math.sin(a)];
    const rr = r * (0.6 + 0.9 * rand());
    const ctrl = [cx + rr * Math.cos(b), cy + rr * Math.sin(b)];
    if (i === 0) d = `M${pt(...on)}`;
    const next = [cx + r * Math.cos(a + (2 * Math.PI) / n), cy + r * Math.sin(a + (2 * Math.PI) / n)];
    d += `Q${pt(...ctrl)} ${pt(...next)}`;
  }
  return d + 'Z';
}

const OPS = ['union', 'difference', 'intersect', 'xor'];
const shape = (d, fill = 'winding') => ({ d, fill });

function edgeCases() {
  const c = [];
  const all = (name, a, b) => OPS.forEach((op) => c.push({ name: `${name}-${op}`, a, b, op }));
  const both = (name, da, db) => {
    all(`${name}-nz`, shape(da), shape(db));
    all(`${name}-eo`, shape(da, 'evenodd'), shape(db, 'evenodd'));
  };
  both('shared-edge', rect(0, 0, 100, 100), rect(100, 0, 100, 100));
  both('shared-partial-edge', rect(0, 0, 100, 100), rect(100, 50, 100, 100));
  both('t-junction', rect(0, 0, 100, 100), rect(100, 25, 50, 50));
  both('corner-touch', rect(0, 0, 100, 100), rect(100, 100, 100, 100));
  both('identical', rect(0, 0, 100, 100), rect(0, 0, 100, 100));
  both('reversed', rect(0, 0, 100, 100), rect(0, 0, 100, 100, true));
  both('collinear-overlap', rect(0, 0, 100, 100), rect(50, 0, 100, 100));
  both('inner-shared-corner', rect(0, 0, 100, 100), rect(0, 0, 50, 50));
  both('identical-circles', circle(50, 50, 50), circle(50, 50, 50));
  both('reversed-circles', circle(50, 50, 50), circle(50, 50, 50, true));
  both('tangent-circles', circle(50, 50, 50), circle(150, 50, 50));
  both('inner-tangent-circles', circle(50, 50, 50), circle(75, 50, 25));
  both('circle-in-square', rect(0, 0, 100, 100), circle(50, 50, 50));
  both('square-in-circle', circle(50, 50, 50 * Math.SQRT2), rect(0, 0, 100, 100));
  both('nested-rects', rect(0, 0, 100, 100) + rect(25, 25, 50, 50), rect(40, -10, 20, 120));
  both('nested-rects-reversed', rect(0, 0, 100, 100) + rect(25, 25, 50, 50, true), rect(40, -10, 20, 120));
  both('concentric-circles', circle(50, 50, 50) + circle(50, 50, 25), circle(50, 50, 35));
  both('near-coincident', rect(0, 0, 100, 100), rect(0.001, 0.001, 100, 100));
  both('near-gap', rect(0, 0, 100, 100), rect(100.001, 0, 100, 100));
  both('near-overlap', rect(0, 0, 100, 100), rect(99.999, 0, 100, 100));
  both('large-coords', rect(1e6, 1e6, 100, 100), rect(1e6 + 50, 1e6 + 50, 100, 100));
  both('large-circles', circle(1e6, -1e6, 100), circle(1e6 + 60, -1e6, 100));
  both('huge-extent', rect(-5e5, -5e5, 1e6, 1e6), circle(0, 0, 10));
  both('huge-ellipse', rect(1e6, 1e6, 1e5, 1e5), ellipse(1e6 + 5e4, 1e6 + 5e4, 4e4, 3e4));
  both('huge-ellipse-cap', rect(1e6 - 4e4 + 500, 1e6 - 1e4, 1e5, 2e4), ellipse(1e6, 1e6, 4e4, 3e4));
  both('bowtie', 'M0 0L100 100L100 0L0 100Z', rect(25, 25, 50, 50));
  both('diamond-in-square', rect(0, 0, 100, 100), poly([[50, 0], [100, 50], [50, 100], [0, 50]]));
  both('rect-grid', rect(0, 0, 50, 50) + rect(50, 0, 50, 50) + rect(0, 50, 50, 50) + rect(50, 50, 50, 50), rect(25, 25, 50, 50));
  both('slivers', rect(0, 0, 100, 0.01), rect(50, -50, 0.01, 100));
  both('empty-operand', '', rect(0, 0, 100, 100));
  both('line-operand', 'M0 0L100 100', rect(0, 0, 100, 100));
  both('open-contour', 'M0 0L100 0L100 100', rect(50, -50, 100, 100));
  both('self-overlap-same-dir', rect(0, 0, 100, 100) + rect(50, 50, 100, 100), rect(75, 75, 10, 10));
  both('pentagram-self', polygram(50, 50, 50, 5, 2, -Math.PI / 2), polygram(50, 50, 50, 5, 2, -Math.PI / 2));
  both('circle-edges-on-rect', circle(50, 50, 50), rect(50, 0, 100, 100));
  both('quad-vs-line', 'M0 100Q50 -100 100 100Z', rect(0, 0, 100, 50));
  return c;
}

function randomFamily(seed, count, make) {
  const rand = rng(seed);
  const c = [];
  for (let i = 0; i < count; ++i) {
    const [da, db] = make(rand);
    const fa = rand() < 0.5 ? 'winding' : 'evenodd', fb = rand() < 0.5 ? 'winding' : 'evenodd';
    const op = OPS[i % 4];
    c.push({ name: `${i}-${op}`, a: shape(da, fa), b: shape(db, fb), op });
  }
  return c;
}

const families = {
  'ops-edge': edgeCases,
  'ops-rects': () => randomFamily(1, 80, (r) => {
    // Whole numbers, so that many edges are shared or collinear.
    const R = () => rect(Math.floor(r() * 10) * 10, Math.floor(r() * 10) * 10, 10 + Math.floor(r() * 8) * 10, 10 + Math.floor(r() * 8) * 10);
    return [R() + (r() < 0.5 ? R() : ''), R() + (r() < 0.5 ? R() : '')];
  }),
  'ops-circles': () => randomFamily(2, 80, (r) => {
    const C = () => circle(r() * 200, r() * 200, 20 + r() * 80, r() < 0.3);
    return [C() + (r() < 0.3 ? C() : ''), C()];
  }),
  'ops-stars': () => randomFamily(3, 80, (r) => {
    const S = () => star(r() * 200, r() * 200, 50 + r() * 50, 20 + r() * 30, 4 + Math.floor(r() * 6), r() * 6);
    return [S(), S()];
  }),
  'ops-polygrams': () => randomFamily(4, 80, (r) => {
    const n = 5 + Math.floor(r() * 5);
    const P = () => polygram(r() * 150, r() * 150, 50 + r() * 60, n, 2 + Math.floor(r() * ((n - 3) / 2)), r() * 6);
    return [P(), r() < 0.5 ? P() : circle(r() * 150, r() * 150, 30 + r() * 50)];
  }),
  'ops-cubics': () => randomFamily(5, 80, (r) => [cubicBlob(r, r() * 150, r() * 150, 60, 5 + Math.floor(r() * 4)), cubicBlob(r, r() * 150, r() * 150, 60, 5 + Math.floor(r() * 4))]),
  'ops-quads': () => randomFamily(6, 80, (r) => [quadBlob(r, r() * 150, r() * 150, 60, 5 + Math.floor(r() * 5)), quadBlob(r, r() * 150, r() * 150, 60, 5 + Math.floor(r() * 5))]),
};

function strokeCases() {
  const paths = {
    line: 'M10 10L110 60',
    'polyline-sharp': 'M10 100L60 10L110 100',
    'polyline-shallow': 'M10 50L60 40L110 50L160 42',
    'zigzag': 'M0 0L20 40L40 0L60 40L80 0',
    cubic: 'M10 100C40 0 120 0 150 100',
    's-curve': 'M10 50C60 -40 60 140 110 50C160 -40 160 140 210 50',
    quad: 'M10 100Q80 -40 150 100',
    'closed-rect': rect(10, 10, 100, 60),
    'closed-triangle': poly([[10, 100], [60, 10], [110, 100]]),
    'closed-circle': circle(60, 60, 50),
    'closed-star': star(60, 60, 50, 20, 5, 0),
  };
  const caps = ['butt', 'round', 'square'], joins = ['miter', 'round', 'bevel'];
  const rand = rng(7);
  const c = [];
  let i = 0;
  for (const [name, d] of Object.entries(paths)) {
    for (const cap of caps) {
      for (const join of joins) {
        if ((i++ + caps.indexOf(cap)) % 3 !== 0 && !name.startsWith('polyline')) continue;
        const width = [1, 4, 12][Math.floor(rand() * 3)];
        const dash = rand() < 0.25 ? [10, 6] : null;
        const style = rand() < 0.2 ? 'strokeandfill' : 'stroke';
        c.push({ name: `${name}-${cap}-${join}-${width}${dash ? '-dash' : ''}${style === 'stroke' ? '' : '-fill'}`,
                 path: shape(d), width, cap, join, miter: join === 'miter' && rand() < 0.5 ? 10 : 4, dash, style });
      }
    }
  }
  return c;
}

function runOp(PK, cs) {
  const a = pk.fromShape(PK, cs.a), b = pk.fromShape(PK, cs.b);
  const r = a.op(b, pk.opOf(PK, cs.op));
  const expect = r ? { d: pk.toD(a), fill: pk.fillName(a) } : null;
  a.delete(); b.delete();
  return expect;
}

function runStroke(PK, cs) {
  const p = pk.fromShape(PK, cs.path);
  const src = p.copy();
  if (cs.dash) p.dash(cs.dash[0], cs.dash[1], 0);
  const cap = { butt: PK.StrokeCap.BUTT, round: PK.StrokeCap.ROUND, square: PK.StrokeCap.SQUARE }[cs.cap];
  const join = { miter: PK.StrokeJoin.MITER, round: PK.StrokeJoin.ROUND, bevel: PK.StrokeJoin.BEVEL }[cs.join];
  let r = p.stroke({ width: cs.width, cap, join, miter_limit: cs.miter });
  if (r && cs.style === 'strokeandfill') r = p.op(src, PK.PathOp.UNION);
  const expect = r ? { d: pk.toD(p), fill: pk.fillName(p) } : null;
  p.delete(); src.delete();
  return expect;
}

// One case a line keeps diffs readable.
const lines = (cases) => '[\n' + cases.map((c) => JSON.stringify(c)).join(',\n') + '\n]\n';

pk.load().then((PK) => {
  fs.mkdirSync(outDir, { recursive: true });
  for (const [family, make] of Object.entries(families)) {
    const cases = make().map((cs) => ({ name: cs.name, kind: 'op', a: cs.a, b: cs.b, op: cs.op, expect: runOp(PK, cs) }));
    fs.writeFileSync(path.join(outDir, `${family}.json`), lines(cases));
    console.log(`${family}: ${cases.length} cases`);
  }
  const strokes = strokeCases().map((cs) => ({ name: cs.name, kind: 'stroke', path: cs.path, width: cs.width, cap: cs.cap, join: cs.join,
                                               miter: cs.miter, dash: cs.dash, style: cs.style, expect: runStroke(PK, cs) }));
  fs.writeFileSync(path.join(outDir, 'strokes.json'), lines(strokes));
  console.log(`strokes: ${strokes.length} cases`);
});
