// Loads the WebAssembly build of the drawing library's path operations and converts its paths
// to and from the case format (SVG path data with M, L, Q, C, Z at full precision).
'use strict';

const fs = require('fs');
const path = require('path');

const root = path.join(__dirname, 'node_modules', 'pathkit-wasm', 'bin');

function load() {
  const init = require(path.join(root, 'pathkit.js'));
  return init({ wasmBinary: fs.readFileSync(path.join(root, 'pathkit.wasm')) });
}

function num(v) {
  // Shortest text that reads back as the same single-precision value.
  const f = Math.fround(v);
  for (let p = 1; p <= 9; ++p) {
    const s = Number(f.toPrecision(p));
    if (Math.fround(s) === f) return String(s);
  }
  return String(f);
}

// A conic becomes four quadratics: each quarter has a weight close to 1.
function conicToQuads(p0, p1, p2, w) {
  const h = [[p0[0], p0[1], 1], [p1[0] * w, p1[1] * w, w], [p2[0], p2[1], 1]];
  const at = (t) => {
    const u = 1 - t;
    const a = u * u, b = 2 * u * t, c = t * t;
    return [0, 1, 2].map((i) => a * h[0][i] + b * h[1][i] + c * h[2][i]);
  };
  const tangentCtrl = (t0, t1) => {
    // Control point of the sub-conic: the homogeneous blossom at (t0, t1).
    const f = (t) => [0, 1, 2].map((i) => (1 - t) * h[0][i] + t * h[1][i]);
    const g = (t) => [0, 1, 2].map((i) => (1 - t) * h[1][i] + t * h[2][i]);
    const a = f(t0), b = g(t0);
    return [0, 1, 2].map((i) => (1 - t1) * a[i] + t1 * b[i]);
  };
  const out = [];
  const n = 4;
  for (let k = 0; k < n; ++k) {
    const t0 = k / n, t1 = (k + 1) / n;
    const c = tangentCtrl(t0, t1), e = at(t1);
    out.push([c[0] / c[2], c[1] / c[2], e[0] / e[2], e[1] / e[2]]);
  }
  return out;
}

function toD(p) {
  const cmds = p.toCmds();
  const parts = [];
  let last = [0, 0];
  for (const c of cmds) {
    switch (c[0]) {
      case 0: parts.push(`M${num(c[1])} ${num(c[2])}`); last = [c[1], c[2]]; break;
      case 1: parts.push(`L${num(c[1])} ${num(c[2])}`); last = [c[1], c[2]]; break;
      case 2: parts.push(`Q${c.slice(1).map(num).join(' ')}`); last = [c[3], c[4]]; break;
      case 3:
        for (const q of conicToQuads(last, [c[1], c[2]], [c[3], c[4]], c[5])) parts.push(`Q${q.map(num).join(' ')}`);
        last = [c[3], c[4]];
        break;
      case 4: parts.push(`C${c.slice(1).map(num).join(' ')}`); last = [c[5], c[6]]; break;
      case 5: parts.push('Z'); break;
    }
  }
  return parts.join('');
}

function fillName(p) {
  return p.getFillTypeString() === 'evenodd' ? 'evenodd' : 'winding';
}

function fromShape(PK, shape) {
  const p = PK.FromSVGString(shape.d) || PK.NewPath();
  p.setFillType(shape.fill === 'evenodd' ? PK.FillType.EVENODD : PK.FillType.WINDING);
  return p;
}

function opOf(PK, name) {
  return { union: PK.PathOp.UNION, difference: PK.PathOp.DIFFERENCE, intersect: PK.PathOp.INTERSECT, xor: PK.PathOp.XOR }[name];
}

module.exports = { load, toD, fillName, fromShape, opOf, num };
