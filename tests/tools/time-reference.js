// Times the committed boolean-operation and stroke case families through the WebAssembly build and
// writes tests/data/paths/reference-timings.json, which the gfx benchmark prints beside its own figures.
// Run: cd tests/tools && npm install && node time-reference.js
'use strict';

const fs = require('fs');
const path = require('path');
const pk = require('./pathkit.js');

const dataDir = path.join(__dirname, '..', 'data', 'paths');

function best(fn, rounds) {
  let min = Infinity;
  for (let r = 0; r < rounds; ++r) {
    const t0 = process.hrtime.bigint();
    fn();
    min = Math.min(min, Number(process.hrtime.bigint() - t0) / 1e6);
  }
  return min;
}

// The same chain the benchmark builds: 200 circles on a spiral, united one by one through a builder.
function chainCircles(PK) {
  const out = [];
  for (let i = 0; i < 200; ++i) {
    const a = i * 0.3, r = 4 + i * 0.9;
    const p = PK.NewPath();
    p.ellipse(200 + r * Math.cos(a), 200 + r * Math.sin(a), 12, 12, 0, 0, 2 * Math.PI, false);
    out.push(p);
  }
  return out;
}

// Stroke cases fall into families by the kind of path stroked; bench/gfx/StrokeBench.cpp uses the same rule.
function strokeFamily(name) {
  if (name.startsWith('closed-')) return 'strokes-closed';
  if (/^(cubic|s-curve|quad)-/.test(name)) return 'strokes-curves';
  return 'strokes-lines';
}

// The same work as make-path-cases.js: dash, stroke, and for stroke-and-fill the union with the source.
function strokeInput(PK, c) {
  return {
    src: pk.fromShape(PK, c.path),
    dash: c.dash,
    opts: {
      width: c.width,
      cap: { butt: PK.StrokeCap.BUTT, round: PK.StrokeCap.ROUND, square: PK.StrokeCap.SQUARE }[c.cap],
      join: { miter: PK.StrokeJoin.MITER, round: PK.StrokeJoin.ROUND, bevel: PK.StrokeJoin.BEVEL }[c.join],
      miter_limit: c.miter,
    },
    fill: c.style === 'strokeandfill',
  };
}

function strokeOne(PK, s) {
  const p = s.src.copy();
  if (s.dash) p.dash(s.dash[0], s.dash[1], 0);
  if (p.stroke(s.opts) && s.fill) p.op(s.src, PK.PathOp.UNION);
  p.delete();
}

pk.load().then((PK) => {
  const result = {};
  for (const file of fs.readdirSync(dataDir).filter((f) => /^ops-.*\.json$/.test(f)).sort()) {
    const family = file.replace(/\.json$/, '');
    const cases = JSON.parse(fs.readFileSync(path.join(dataDir, file), 'utf8')).filter((c) => c.kind === 'op');
    const inputs = cases.map((c) => [pk.fromShape(PK, c.a), pk.fromShape(PK, c.b), pk.opOf(PK, c.op)]);
    const ms = best(() => {
      for (const [a, b, op] of inputs) {
        const r = PK.MakeFromOp(a, b, op);
        if (r) r.delete();
      }
    }, 20);
    result[family] = { cases: cases.length, ms: Number(ms.toFixed(3)) };
    console.log(`${family}: ${cases.length} cases, ${ms.toFixed(2)} ms`);
  }
  const strokeCases = JSON.parse(fs.readFileSync(path.join(dataDir, 'strokes.json'), 'utf8')).filter((c) => c.kind === 'stroke');
  const strokeFamilies = {};
  for (const c of strokeCases) (strokeFamilies[strokeFamily(c.name)] ||= []).push(strokeInput(PK, c));
  for (const family of Object.keys(strokeFamilies).sort()) {
    const inputs = strokeFamilies[family];
    const ms = best(() => {
      for (const s of inputs) strokeOne(PK, s);
    }, 20);
    result[family] = { cases: inputs.length, ms: Number(ms.toFixed(3)) };
    console.log(`${family}: ${inputs.length} cases, ${ms.toFixed(3)} ms`);
  }
  const circles = chainCircles(PK);
  const ms = best(() => {
    const b = new PK.SkOpBuilder();
    for (const c of circles) b.add(c, PK.PathOp.UNION);
    const r = b.resolve();
    if (r) r.delete();
    b.delete();
  }, 5);
  result['chain-200-circles-builder'] = { cases: 1, ms: Number(ms.toFixed(3)) };
  console.log(`chain-200-circles-builder: ${ms.toFixed(2)} ms`);
  const ms2 = best(() => {
    let acc = PK.NewPath();
    for (const c of circles) {
      const r = PK.MakeFromOp(acc, c, PK.PathOp.UNION);
      acc.delete();
      acc = r;
    }
    acc.delete();
  }, 3);
  result['chain-200-circles-sequential'] = { cases: 1, ms: Number(ms2.toFixed(3)) };
  console.log(`chain-200-circles-sequential: ${ms2.toFixed(2)} ms`);
  fs.writeFileSync(path.join(dataDir, 'reference-timings.json'), JSON.stringify(result, null, 1) + '\n');
});
