#!/usr/bin/env python3
"""Writes the canvas test scenes (JSON) into tests/data/scenes/. Edit here, run, then run render.mjs."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'scenes')
scenes = {}


def scene(name, kind, ops, w=64, h=64):
    scenes[name] = {'width': w, 'height': h, 'kind': kind, 'ops': ops}


def p(**kw):
    return kw


WHITE = {'op': 'clear', 'color': '#FFFFFFFF'}
STAR = 'M32 4 L49 58 L4 24 L60 24 L15 58 Z'
CHECKER = {'kind': 'checker', 'width': 8, 'height': 8, 'cell': 2, 'colors': ['#FFE02020', '#FF2040E0']}
RAMP = {'kind': 'ramp', 'width': 16, 'height': 4, 'colors': ['#FF00FF00', '#40FF00FF']}

for aa in (True, False):
    scene('shapes-fill-' + ('aa' if aa else 'noaa'), 'geometry', [
        WHITE,
        {'op': 'drawRect', 'rect': [4.5, 4.5, 28.5, 20], 'paint': p(color='#FFD03030', antialias=aa)},
        {'op': 'drawRRect', 'rect': [34, 4, 60, 28], 'rx': 6, 'ry': 9, 'paint': p(color='#FF3060D0', antialias=aa)},
        {'op': 'drawOval', 'rect': [4, 26, 30, 40], 'paint': p(color='#C020A040', antialias=aa)},
        {'op': 'drawCircle', 'cx': 46, 'cy': 46, 'r': 13.3, 'paint': p(color='#80602090', antialias=aa)},
        {'op': 'drawPath', 'path': 'M4 60 L20 44 Q28 60 30 62 C20 50 10 64 4 60 Z', 'paint': p(color='#FF208080', antialias=aa)},
    ])

scene('strokes', 'geometry', [
    WHITE,
    {'op': 'drawRect', 'rect': [6, 6, 26, 22], 'paint': p(style='stroke', strokeWidth=5, join='miter', antialias=True)},
    {'op': 'drawRect', 'rect': [36, 6, 58, 22], 'paint': p(style='stroke', strokeWidth=5, join='round', color='#FF2050C0', antialias=True)},
    {'op': 'drawPath', 'path': 'M6 40 L16 28 L26 40', 'paint': p(style='stroke', strokeWidth=4, join='bevel', color='#FFC02020', antialias=True)},
    {'op': 'drawPath', 'path': 'M34 40 L44 28 L54 40', 'paint': p(style='stroke', strokeWidth=4, join='miter', miter=1.2, color='#FF208020', antialias=True)},
    {'op': 'drawLine', 'x0': 8, 'y0': 48, 'x1': 28, 'y1': 48, 'paint': p(style='stroke', strokeWidth=6, cap='butt', antialias=True)},
    {'op': 'drawLine', 'x0': 8, 'y0': 58, 'x1': 28, 'y1': 58, 'paint': p(style='stroke', strokeWidth=6, cap='round', color='#FF8040A0', antialias=True)},
    {'op': 'drawLine', 'x0': 38, 'y0': 48, 'x1': 56, 'y1': 48, 'paint': p(style='stroke', strokeWidth=6, cap='square', color='#FF4080A0', antialias=True)},
    {'op': 'drawPath', 'path': 'M36 58 C42 50 50 64 58 56', 'paint': p(style='stroke', strokeWidth=2, color='#FF000000', antialias=True, dash={'intervals': [4, 2]})},
])

scene('hairlines', 'geometry', [
    WHITE,
    {'op': 'drawLine', 'x0': 4.5, 'y0': 4.5, 'x1': 60.5, 'y1': 4.5, 'paint': p(style='stroke', strokeWidth=0)},
    {'op': 'drawLine', 'x0': 4.5, 'y0': 8, 'x1': 4.5, 'y1': 60, 'paint': p(style='stroke', strokeWidth=0, color='#FFD02020')},
    {'op': 'drawRect', 'rect': [10.5, 10.5, 30.5, 30.5], 'paint': p(style='stroke', strokeWidth=0, color='#FF2020D0')},
    {'op': 'scale', 'sx': 3, 'sy': 3},
    {'op': 'drawRect', 'rect': [12.16, 12.16, 19.16, 19.16], 'paint': p(style='stroke', strokeWidth=0, color='#FF20A020')},
])

scene('hairlines-aa', 'hairline', [
    WHITE,
    {'op': 'drawLine', 'x0': 4, 'y0': 6, 'x1': 60, 'y1': 30, 'paint': p(style='stroke', strokeWidth=0, antialias=True)},
    {'op': 'drawCircle', 'cx': 32, 'cy': 42, 'r': 16.5, 'paint': p(style='stroke', strokeWidth=0, color='#FF2040C0', antialias=True)},
    {'op': 'drawPath', 'path': 'M4 60 Q32 20 60 60', 'paint': p(style='stroke', strokeWidth=0, color='#FFC02020', antialias=True)},
])

scene('points', 'geometry', [
    WHITE,
    {'op': 'drawPoints', 'mode': 'points', 'points': [[8, 8], [20, 8], [32, 8]], 'paint': p(style='stroke', strokeWidth=6, cap='round', antialias=True)},
    {'op': 'drawPoints', 'mode': 'points', 'points': [[8, 22], [20, 22], [32, 22]], 'paint': p(style='stroke', strokeWidth=6, color='#FFC03030')},
    {'op': 'drawPoints', 'mode': 'lines', 'points': [[6, 34], [58, 34], [6, 40], [40, 56]], 'paint': p(style='stroke', strokeWidth=3, color='#FF3030C0', antialias=True)},
    {'op': 'drawPoints', 'mode': 'polygon', 'points': [[44, 6], [60, 14], [44, 22], [58, 28]], 'paint': p(style='stroke', strokeWidth=2, color='#FF209020', antialias=True)},
])

for ft in ('winding', 'evenOdd'):
    scene('filltype-' + ft, 'geometry', [
        WHITE, {'op': 'drawPath', 'path': STAR, 'fillType': ft, 'paint': p(color='#FF4050C0', antialias=True)}])

scene('transforms', 'geometry', [
    WHITE,
    {'op': 'save'}, {'op': 'translate', 'dx': 16, 'dy': 16}, {'op': 'rotate', 'degrees': 30},
    {'op': 'drawRect', 'rect': [-8, -8, 8, 8], 'paint': p(color='#FFC03030', antialias=True)}, {'op': 'restore'},
    {'op': 'save'}, {'op': 'translate', 'dx': 40, 'dy': 6}, {'op': 'scale', 'sx': 2, 'sy': 0.75},
    {'op': 'drawCircle', 'cx': 5, 'cy': 12, 'r': 5, 'paint': p(color='#FF3060C0', antialias=True)}, {'op': 'restore'},
    {'op': 'save'}, {'op': 'translate', 'dx': 6, 'dy': 36}, {'op': 'skew', 'sx': 0.5, 'sy': 0},
    {'op': 'drawRect', 'rect': [0, 0, 16, 20], 'paint': p(color='#FF30A040', antialias=True)}, {'op': 'restore'},
    {'op': 'save'}, {'op': 'concat', 'matrix': [0.8, -0.3, 40, 0.4, 0.9, 38, 0, 0, 1]},
    {'op': 'drawRect', 'rect': [0, 0, 18, 18], 'paint': p(style='stroke', strokeWidth=3, color='#FF8030A0', antialias=True)}, {'op': 'restore'},
])

scene('clips', 'geometry', [
    WHITE,
    {'op': 'save'}, {'op': 'clipRect', 'rect': [4, 4, 28.5, 28.5], 'antialias': True},
    {'op': 'drawCircle', 'cx': 16, 'cy': 16, 'r': 16, 'paint': p(color='#FFC03030')}, {'op': 'restore'},
    {'op': 'save'}, {'op': 'clipRRect', 'rect': [34, 4, 60, 30], 'rx': 8, 'ry': 8, 'antialias': True},
    {'op': 'drawPaint', 'paint': p(color='#FF3050C0')}, {'op': 'restore'},
    {'op': 'save'}, {'op': 'clipPath', 'path': 'M4 60 L18 34 L30 60 Z', 'antialias': False},
    {'op': 'drawRect', 'rect': [0, 30, 32, 64], 'paint': p(color='#FF30A040')}, {'op': 'restore'},
    {'op': 'save'}, {'op': 'clipRect', 'rect': [34, 34, 60, 60]},
    {'op': 'clipPath', 'path': 'M47 38 A9 9 0 1 1 46.9 38 Z', 'clipOp': 'difference', 'antialias': True},
    {'op': 'drawPaint', 'paint': p(color='#FF806020')}, {'op': 'restore'},
])

scene('clip-out', 'geometry', [
    WHITE,
    {'op': 'save'}, {'op': 'clipRect', 'rect': [16, 16, 48, 48], 'clipOp': 'difference'},
    {'op': 'clipPath', 'path': STAR, 'clipOp': 'difference', 'antialias': True},
    {'op': 'drawPaint', 'paint': p(color='#FF2060A0')}, {'op': 'restore'},
    {'op': 'drawRect', 'rect': [20, 20, 44, 44], 'paint': p(color='#40FF0000')},
])

MODES = ['Clear', 'Src', 'Dst', 'SrcOver', 'DstOver', 'SrcIn', 'DstIn', 'SrcOut', 'DstOut', 'SrcATop', 'DstATop',
         'Xor', 'Plus', 'Modulate', 'Screen', 'Overlay', 'Darken', 'Lighten', 'ColorDodge', 'ColorBurn', 'HardLight',
         'SoftLight', 'Difference', 'Exclusion', 'Multiply', 'Hue', 'Saturation', 'Color', 'Luminosity']
for mode in MODES:
    scene('blend-' + mode, 'blend', [
        {'op': 'clear', 'color': '#00000000'},
        {'op': 'drawRect', 'rect': [4, 4, 40, 60], 'paint': p(color='#FF2080C0')},
        {'op': 'drawRect', 'rect': [24, 4, 60, 40], 'paint': p(color='#A0F0B020')},
        {'op': 'drawRect', 'rect': [4, 44, 60, 52], 'paint': p(color='#FFF0F0F0')},
        {'op': 'drawCircle', 'cx': 30, 'cy': 30, 'r': 20, 'paint': p(color='#C0E04070', antialias=True, blendMode=mode)},
        {'op': 'drawRect', 'rect': [8, 48, 56, 60], 'paint': p(color='#FF40C060', blendMode=mode)},
    ])

G = ['#FFFF0000', '#FF00C000', '#FF0000FF']
for tile in ('clamp', 'repeat', 'mirror', 'decal'):
    scene('gradient-linear-' + tile, 'gradient', [
        WHITE, {'op': 'drawRect', 'rect': [0, 0, 64, 64], 'paint': p(shader={'type': 'linear', 'p0': [20, 16], 'p1': [44, 41], 'colors': G, 'tile': tile})}])
scene('gradient-linear-stops', 'gradient', [
    WHITE, {'op': 'drawRect', 'rect': [0, 0, 64, 64], 'paint': p(shader={'type': 'linear', 'p0': [0, 0], 'p1': [64, 0], 'colors': ['#FFFF0000', '#00FF0000', '#FF0000FF', '#FF00FF00'], 'positions': [0, 0.3, 0.6, 1]})}])
scene('gradient-paint-alpha', 'gradient', [
    WHITE,
    {'op': 'drawRect', 'rect': [0, 0, 64, 32], 'paint': p(color='#80000000', shader={'type': 'linear', 'p0': [0, 0], 'p1': [64, 0], 'colors': G})},
    {'op': 'drawRect', 'rect': [0, 32, 64, 64], 'paint': p(color='#60000000', shader={'type': 'image', 'image': CHECKER, 'tileX': 'repeat', 'tileY': 'repeat', 'matrix': [4, 0, 0, 0, 4, 0, 0, 0, 1]})},
])
scene('gradient-radial', 'gradient', [
    WHITE, {'op': 'drawCircle', 'cx': 32, 'cy': 32, 'r': 30, 'paint': p(antialias=True, shader={'type': 'radial', 'center': [28, 30], 'radius': 24, 'colors': ['#FFFFFF00', '#FFFF0080', '#800000FF'], 'tile': 'mirror'})}])
scene('gradient-radial-matrix', 'gradient', [
    WHITE, {'op': 'drawRect', 'rect': [0, 0, 64, 64], 'paint': p(shader={'type': 'radial', 'center': [0, 0], 'radius': 1, 'colors': G, 'matrix': [20, 0, 32, 0, 10, 32, 0, 0, 1]})}])
scene('gradient-conical', 'gradient', [
    WHITE, {'op': 'drawRect', 'rect': [0, 0, 64, 64], 'paint': p(shader={'type': 'conical', 'p0': [20, 24], 'r0': 4, 'p1': [36, 36], 'r1': 26, 'colors': G, 'tile': 'clamp'})}])
scene('gradient-conical-outside', 'gradient', [
    WHITE, {'op': 'drawRect', 'rect': [0, 0, 64, 64], 'paint': p(shader={'type': 'conical', 'p0': [12, 32], 'r0': 6, 'p1': [44, 32], 'r1': 14, 'colors': G, 'tile': 'clamp'})}])
scene('gradient-sweep', 'gradient', [
    WHITE, {'op': 'drawRect', 'rect': [0, 0, 64, 64], 'paint': p(shader={'type': 'sweep', 'center': [32, 30], 'colors': ['#FFFF0000', '#FFFFFF00', '#FF00FF00', '#FF0000FF', '#FFFF0000']})}])
scene('gradient-sweep-angles', 'gradient', [
    WHITE, {'op': 'drawRect', 'rect': [0, 0, 64, 64], 'paint': p(shader={'type': 'sweep', 'center': [32, 32], 'colors': G, 'tile': 'repeat', 'start': 40, 'end': 170, 'matrix': [1, 0, 0, 0, 1, 0, 0, 0, 1]})}])

for tx, ty in (('repeat', 'mirror'), ('clamp', 'decal')):
    scene(f'image-shader-{tx}-{ty}', 'image', [
        WHITE, {'op': 'drawRect', 'rect': [0, 0, 64, 64], 'paint': p(shader={'type': 'image', 'image': CHECKER, 'tileX': tx, 'tileY': ty, 'matrix': [2, 0, 12, 0, 2, 12, 0, 0, 1]})}])

scene('image-shader-bilinear-rotated', 'image', [
    WHITE, {'op': 'rotate', 'degrees': 20, 'px': 32, 'py': 32},
    {'op': 'drawRect', 'rect': [8, 8, 56, 56], 'paint': p(filterQuality='low', antialias=True, shader={'type': 'image', 'image': CHECKER, 'tileX': 'repeat', 'tileY': 'repeat', 'matrix': [3, 0, 0, 0, 3, 0, 0, 0, 1]})}])

scene('image-scaled', 'image', [
    WHITE,
    {'op': 'drawImage', 'image': CHECKER, 'dst': [2, 2, 30, 30]},
    {'op': 'drawImage', 'image': CHECKER, 'dst': [34, 2, 62, 30], 'paint': p(filterQuality='low')},
    {'op': 'drawImage', 'image': CHECKER, 'src': [2, 2, 6, 6], 'dst': [2, 34, 30, 62]},
    {'op': 'drawImage', 'image': RAMP, 'dst': [34, 34, 62, 62], 'paint': p(color='#80000000', filterQuality='low')},
])

scene('layer-opacity', 'layer', [
    WHITE,
    {'op': 'saveLayer', 'paint': p(color='#80000000')},
    {'op': 'drawRect', 'rect': [8, 8, 40, 40], 'paint': p(color='#FFD02020')},
    {'op': 'drawRect', 'rect': [24, 24, 56, 56], 'paint': p(color='#FF2020D0')},
    {'op': 'restore'},
])
scene('layer-blend-mask', 'layer', [
    WHITE,
    {'op': 'saveLayer'},
    {'op': 'drawRect', 'rect': [4, 4, 60, 60], 'paint': p(shader={'type': 'linear', 'p0': [4, 0], 'p1': [60, 0], 'colors': ['#FFFF8000', '#FF0080FF']})},
    {'op': 'saveLayer', 'paint': p(blendMode='DstIn')},
    {'op': 'drawCircle', 'cx': 32, 'cy': 32, 'r': 22, 'paint': p(color='#C0000000', antialias=True)},
    {'op': 'restore'},
    {'op': 'restore'},
])
scene('layer-bounds-filter', 'layer', [
    WHITE,
    {'op': 'saveLayer', 'bounds': [8, 8, 48, 48], 'paint': p(colorFilter={'type': 'matrix', 'matrix': [0.33, 0.33, 0.33, 0, 0, 0.33, 0.33, 0.33, 0, 0, 0.33, 0.33, 0.33, 0, 0, 0, 0, 0, 1, 0]})},
    {'op': 'drawRect', 'rect': [0, 0, 40, 64], 'paint': p(color='#FFE03020')},
    {'op': 'drawCircle', 'cx': 40, 'cy': 32, 'r': 18, 'paint': p(color='#FF2090F0', antialias=True)},
    {'op': 'restore'},
])

scene('colorfilters', 'filter', [
    WHITE,
    {'op': 'drawRect', 'rect': [0, 0, 32, 32], 'paint': p(color='#FF3080E0', colorFilter={'type': 'blend', 'color': '#80FF0000', 'mode': 'SrcOver'})},
    {'op': 'drawRect', 'rect': [32, 0, 64, 32], 'paint': p(shader={'type': 'linear', 'p0': [32, 0], 'p1': [64, 0], 'colors': G}, colorFilter={'type': 'matrix', 'matrix': [0, 1, 0, 0, 0, 0, 0, 1, 0, 0.2, 1, 0, 0, 0, 0, 0, 0, 0, 0.7, 0]})},
    {'op': 'drawRect', 'rect': [0, 32, 32, 64], 'paint': p(shader={'type': 'linear', 'p0': [0, 32], 'p1': [32, 32], 'colors': ['#FFFFFFFF', '#FF000000']}, colorFilter={'type': 'luma'})},
    {'op': 'drawRect', 'rect': [32, 32, 64, 64], 'paint': p(color='#FF20C040', colorFilter={'type': 'compose', 'outer': {'type': 'blend', 'color': '#FF0000FF', 'mode': 'Multiply'}, 'inner': {'type': 'luma'}})},
])

scene('colorfilter-alpha', 'filter', [
    WHITE,
    {'op': 'drawRect', 'rect': [0, 0, 64, 32], 'paint': p(color='#80000000', shader={'type': 'linear', 'p0': [0, 0], 'p1': [64, 0], 'colors': ['#FFFFFFFF', '#FF2040C0']}, colorFilter={'type': 'blend', 'color': '#FFE02020', 'mode': 'Src'})},
    {'op': 'drawImage', 'image': CHECKER, 'dst': [0, 32, 64, 64], 'paint': p(color='#60000000', colorFilter={'type': 'matrix', 'matrix': [1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1]})},
])

scene('blur-decal', 'filter', [
    WHITE, {'op': 'drawRect', 'rect': [16, 16, 48, 48], 'paint': p(color='#FF2040C0', imageFilter={'type': 'blur', 'sigmaX': 4, 'sigmaY': 4})}])
scene('blur-small-aniso', 'filter', [
    WHITE, {'op': 'drawCircle', 'cx': 32, 'cy': 32, 'r': 14, 'paint': p(color='#FFC02040', antialias=True, imageFilter={'type': 'blur', 'sigmaX': 1.5, 'sigmaY': 6})}])
scene('blur-clamp-layer', 'filter', [
    WHITE,
    {'op': 'saveLayer', 'paint': p(imageFilter={'type': 'blur', 'sigmaX': 3, 'sigmaY': 3, 'tile': 'clamp'})},
    {'op': 'drawRect', 'rect': [0, 0, 32, 64], 'paint': p(color='#FFE0A020')},
    {'op': 'drawRect', 'rect': [32, 0, 64, 64], 'paint': p(color='#FF2060C0')},
    {'op': 'restore'},
])
scene('blur-clamp-bounded-layer', 'filter', [
    WHITE,
    {'op': 'saveLayer', 'bounds': [16, 16, 48, 48], 'paint': p(imageFilter={'type': 'blur', 'sigmaX': 4, 'sigmaY': 4, 'tile': 'clamp'})},
    {'op': 'drawPaint', 'paint': p(shader={'type': 'linear', 'p0': [16, 0], 'p1': [48, 0], 'colors': ['#FFFF0000', '#FF0000FF'], 'tile': 'mirror'})},
    {'op': 'drawRect', 'rect': [28, 28, 36, 36], 'paint': p(color='#FFFFFFFF')},
    {'op': 'restore'},
])
scene('shadow', 'filter', [
    WHITE, {'op': 'drawRRect', 'rect': [12, 10, 44, 42], 'rx': 6, 'ry': 6, 'paint': p(color='#FF40A0E0', antialias=True, imageFilter={'type': 'dropShadow', 'dx': 6, 'dy': 8, 'sigmaX': 3, 'sigmaY': 3, 'color': '#A0000000'})}])
scene('shadow-only-scaled', 'filter', [
    WHITE, {'op': 'scale', 'sx': 2, 'sy': 2},
    {'op': 'drawCircle', 'cx': 14, 'cy': 14, 'r': 8, 'paint': p(color='#FF40A0E0', antialias=True, imageFilter={'type': 'dropShadow', 'only': True, 'dx': 3, 'dy': 2, 'sigmaX': 2, 'sigmaY': 2, 'color': '#FFC02020'})}])
scene('imagefilter-compose', 'filter', [
    WHITE, {'op': 'drawRect', 'rect': [10, 10, 40, 40], 'paint': p(color='#FF20A040', imageFilter={'type': 'compose', 'outer': {'type': 'colorFilter', 'filter': {'type': 'blend', 'color': '#FF8020C0', 'mode': 'SrcIn'}}, 'inner': {'type': 'offset', 'dx': 12, 'dy': 10, 'input': {'type': 'blur', 'sigmaX': 2, 'sigmaY': 2}}})}])
scene('layer-shadow-transformed', 'filter', [
    WHITE, {'op': 'translate', 'dx': 8, 'dy': 4}, {'op': 'rotate', 'degrees': 15}, {'op': 'scale', 'sx': 1.5, 'sy': 1},
    {'op': 'saveLayer', 'paint': p(color='#C0000000', imageFilter={'type': 'dropShadow', 'dx': 4, 'dy': 6, 'sigmaX': 2, 'sigmaY': 1, 'color': '#FF3060C0'})},
    {'op': 'drawRect', 'rect': [6, 6, 26, 30], 'paint': p(color='#FFE0A020', antialias=True)},
    {'op': 'restore'},
    {'op': 'drawOval', 'rect': [20, 30, 36, 50], 'paint': p(color='#FF208040', antialias=True, maskFilter={'sigma': 1.5, 'style': 'normal'})},
])
for style in ('normal', 'solid', 'outer', 'inner'):
    scene('maskblur-' + style, 'filter', [
        WHITE, {'op': 'drawRect', 'rect': [16, 16, 48, 48], 'paint': p(color='#FF802060', maskFilter={'sigma': 3, 'style': style})}])

# Antialiased shapes filled with clamped gradients, turned and translucent, over other colours.
scene('gradient-shapes-aa', 'gradient', [
    WHITE,
    {'op': 'drawRect', 'rect': [0, 40, 96, 56], 'paint': p(color='#FF208040')},
    {'op': 'drawOval', 'rect': [6.5, 4.25, 58.5, 50.75], 'paint': p(antialias=True, color='#C0000000', shader={'type': 'radial', 'center': [30, 26], 'radius': 26, 'colors': ['#FFFFE000', '#FFE02040', '#402040E0'], 'positions': [0, 0.6, 1]})},
    {'op': 'rotate', 'degrees': 20, 'px': 64, 'py': 64},
    {'op': 'drawRRect', 'rect': [40.5, 50.5, 90.5, 88.5], 'rx': 9, 'ry': 6, 'paint': p(antialias=True, shader={'type': 'linear', 'p0': [40, 50], 'p1': [90, 80], 'colors': ['#FF2040E0', '#80E02020']})},
], w=96, h=96)

# Blurred layers whose content touches their bounds, so that each tile mode has edges to work on.
for tile in ('clamp', 'repeat', 'mirror', 'decal'):
    for sigma in (2, 5, 10):
        scene(f'blur-layer-{tile}-{sigma}', 'filter', [
            WHITE,
            {'op': 'saveLayer', 'bounds': [30, 30, 90, 90], 'paint': p(imageFilter={'type': 'blur', 'sigmaX': sigma, 'sigmaY': sigma, 'tile': tile})},
            {'op': 'drawPaint', 'paint': p(shader={'type': 'linear', 'p0': [30, 0], 'p1': [90, 0], 'colors': ['#FFE02020', '#FF2040E0']})},
            {'op': 'drawRect', 'rect': [30, 30, 50, 46], 'paint': p(color='#FF20C040')},
            {'op': 'drawRect', 'rect': [72, 66, 90, 90], 'paint': p(color='#FFF0D020')},
            {'op': 'restore'},
        ], w=120, h=120)
# Filtered layers and draws take in what lies outside the clip; only their result is clipped.
scene('blur-layer-soft-clip', 'filter', [
    WHITE,
    {'op': 'clipPath', 'path': 'M60 12 L96 40 L104 84 L60 108 L18 82 L24 38 Z', 'antialias': True},
    {'op': 'saveLayer', 'paint': p(imageFilter={'type': 'blur', 'sigmaX': 5, 'sigmaY': 5, 'tile': 'clamp'})},
    {'op': 'drawRect', 'rect': [0, 0, 60, 120], 'paint': p(color='#FFE02020')},
    {'op': 'drawRect', 'rect': [60, 0, 120, 120], 'paint': p(color='#FF2040E0')},
    {'op': 'restore'},
], w=120, h=120)
scene('blur-draw-clipped', 'filter', [
    WHITE,
    {'op': 'clipRect', 'rect': [20, 20, 100, 100]},
    {'op': 'drawRect', 'rect': [0, 0, 70, 120], 'paint': p(color='#FF2040E0', imageFilter={'type': 'blur', 'sigmaX': 6, 'sigmaY': 6, 'tile': 'repeat'})},
], w=120, h=120)
scene('offset-layer-clipped', 'filter', [
    WHITE,
    {'op': 'clipRect', 'rect': [20, 20, 100, 100]},
    {'op': 'saveLayer', 'paint': p(imageFilter={'type': 'offset', 'dx': 30, 'dy': 0})},
    {'op': 'drawRect', 'rect': [0, 40, 40, 80], 'paint': p(color='#FF20A040')},
    {'op': 'restore'},
], w=120, h=120)

# Mask blurs: a rectangle (large enough to be blurred as a true Gaussian), a small one and a star
# (both through the box passes).
for sigma in (2, 5, 10, 20):
    scene(f'maskblur-sigma-{sigma}', 'filter', [
        WHITE,
        {'op': 'drawRect', 'rect': [40, 40, 180, 180], 'paint': p(color='#FF802060', maskFilter={'sigma': sigma})},
        {'op': 'drawRect', 'rect': [220.5, 30.25, 250, 60], 'paint': p(color='#FF2060C0', maskFilter={'sigma': sigma})},
        {'op': 'translate', 'dx': 200, 'dy': 90},
        {'op': 'scale', 'sx': 1.6, 'sy': 1.6},
        {'op': 'drawPath', 'path': STAR, 'paint': p(color='#FF208040', antialias=True, maskFilter={'sigma': sigma / 1.6})},
    ], w=320, h=220)

# Images through source rectangles: fractional ones, and whole-pixel ones under both constraints.
PIXELS = {'kind': 'checker', 'width': 8, 'height': 8, 'cell': 1, 'colors': ['#FFE02020', '#FF2040E0']}
CELLS = {'kind': 'checker', 'width': 8, 'height': 8, 'cell': 2, 'colors': ['#FFE02020', '#FF20C040']}
for quality in ('none', 'low'):
    for constraint in ('fast', 'strict'):
        scene(f'image-src-fractional-{quality}-{constraint}', 'image', [
            WHITE,
            {'op': 'drawImage', 'image': PIXELS, 'src': [1.5, 2.25, 6.5, 7], 'dst': [4, 4, 84, 80], 'constraint': constraint, 'paint': p(filterQuality=quality)},
        ], w=96, h=96)
for constraint in ('fast', 'strict'):
    scene(f'image-src-whole-{constraint}', 'image', [
        WHITE,
        {'op': 'drawImage', 'image': CELLS, 'src': [2, 2, 6, 6], 'dst': [4, 4, 92, 92], 'constraint': constraint, 'paint': p(filterQuality='low')},
    ], w=96, h=96)
# A partly transparent image scaled with linear sampling: straight colours are filtered, then
# premultiplied.
FADING = {'kind': 'checker', 'width': 4, 'height': 4, 'cell': 1, 'colors': ['#FFE02020', '#002040E0']}
scene('image-unpremul-linear', 'image', [
    WHITE,
    {'op': 'drawImage', 'image': FADING, 'dst': [4, 4, 60, 60], 'paint': p(filterQuality='low')},
    {'op': 'drawRect', 'rect': [64, 4, 124, 60], 'paint': p(filterQuality='low', shader={'type': 'image', 'image': FADING, 'tileX': 'repeat', 'tileY': 'repeat', 'matrix': [14, 0, 64, 0, 14, 4, 0, 0, 1]})},
], w=128, h=64)

os.makedirs(OUT, exist_ok=True)
for name, data in scenes.items():
    with open(os.path.join(OUT, name + '.json'), 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')
print(f'wrote {len(scenes)} scenes')
