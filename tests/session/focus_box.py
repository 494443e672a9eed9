"""focus_box.py < PPM — "X Y WIDTH HEIGHT" of the pixels drawn in the
keyboard focus's colour (the blue edge the style draws around the control
that has the focus), or nothing where none is drawn."""
import sys

data = sys.stdin.buffer.read()
# A binary PPM: P6, width, height, the largest value (255), then the pixels.
fields = data.split(maxsplit=4)
width, height = int(fields[1]), int(fields[2])
pixels = fields[4]
left = top = None
right = bottom = -1
for y in range(height):
    row = pixels[3 * width * y : 3 * width * (y + 1)]
    red, green, blue = row[0::3], row[1::3], row[2::3]
    xs = [x for x in range(width) if blue[x] > red[x] + 70 and blue[x] > green[x] + 25]
    if xs:
        top = y if top is None else top
        bottom = y
        left = xs[0] if left is None else min(left, xs[0])
        right = max(right, xs[-1])
if top is not None:
    print(left, top, right - left + 1, bottom - top + 1)
