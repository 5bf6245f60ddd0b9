#!/usr/bin/env python3
"""Writes the PDFs that the benchmark converts: each kind of work at a small and a large size.

    make_pdfs.py FOLDER

The large file of each pair holds four times the work of the small one. The content is made up
from a fixed seed, so every run converts the same files.
"""

import random
import sys
from pathlib import Path

# Letter, in points.
PAGE_WIDTH = 612
PAGE_HEIGHT = 792
MARGIN = 72

WORDS = ('the quick brown fox jumps over lazy dog while seven wizards quietly box and judge '
         'every sphinx of black quartz near many old rivers under bright winter skies').split()

TEXT_LINES_PER_PAGE = 46
TEXT_LEADING = 14
STROKE_LENGTH = 6
LABEL_SIZE = 9
CELL_WIDTH = 48
CELL_HEIGHT = 16


def pdf_bytes(pages, page_size=(PAGE_WIDTH, PAGE_HEIGHT)):
    """A PDF with one page for each content stream, all with Helvetica as /F1."""
    objects = ['<< /Type /Catalog /Pages 2 0 R >>', None,
               '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>']
    kids = []
    width, height = page_size
    for content in pages:
        data = content.encode('latin-1')
        objects.append(f'<< /Length {len(data)} >>\nstream\n'.encode('latin-1') + data +
                       b'\nendstream')
        contents = len(objects)
        objects.append(f'<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {width} {height}] '
                       f'/Resources << /Font << /F1 3 0 R >> >> /Contents {contents} 0 R >>')
        kids.append(f'{len(objects)} 0 R')
    objects[1] = f'<< /Type /Pages /Kids [{" ".join(kids)}] /Count {len(kids)} >>'

    out = bytearray(b'%PDF-1.7\n')
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        body = body if isinstance(body, bytes) else body.encode('latin-1')
        out += f'{number} 0 obj\n'.encode('latin-1') + body + b'\nendobj\n'
    start = len(out)
    out += f'xref\n0 {len(objects) + 1}\n0000000000 65535 f \n'.encode('latin-1')
    out += b''.join(f'{offset:010d} 00000 n \n'.encode('latin-1') for offset in offsets)
    out += (f'trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{start}\n%%EOF\n'
            .encode('latin-1'))
    return bytes(out)


def sentence(rng, count):
    return ' '.join(rng.choice(WORDS) for _ in range(count))


def text_pages(count, rng):
    """Pages of running text, one paragraph break every few lines."""
    pages = []
    for _ in range(count):
        lines = []
        for row in range(TEXT_LINES_PER_PAGE):
            y = PAGE_HEIGHT - MARGIN - row * TEXT_LEADING
            words = rng.randint(3, 8) if row % 7 == 6 else 12
            lines.append(f'BT /F1 10 Tf {MARGIN} {y} Td ({sentence(rng, words)}) Tj ET')
        pages.append('\n'.join(lines))
    return pages


def strokes(count, rng):
    """Short lines in many directions over one page."""
    ops = ['0.5 w']
    for _ in range(count):
        x = rng.uniform(MARGIN, PAGE_WIDTH - MARGIN)
        y = rng.uniform(MARGIN, PAGE_HEIGHT - MARGIN)
        dx = rng.uniform(-STROKE_LENGTH, STROKE_LENGTH)
        dy = rng.uniform(-STROKE_LENGTH, STROKE_LENGTH)
        ops.append(f'{x:.2f} {y:.2f} m {x + dx:.2f} {y + dy:.2f} l S')
    return ['\n'.join(ops)]


def labels(count, rng):
    """Words dropped anywhere on one page, many on top of each other."""
    ops = []
    for number in range(count):
        x = rng.uniform(MARGIN, PAGE_WIDTH - MARGIN - 60)
        y = rng.uniform(MARGIN, PAGE_HEIGHT - MARGIN)
        ops.append(f'BT /F1 {LABEL_SIZE} Tf {x:.2f} {y:.2f} Td ({rng.choice(WORDS)} {number}) Tj ET')
    return ['\n'.join(ops)]


def ruled_table(side, rng):
    """A grid of side by side cells, each rule drawn as a line and each cell holding a number."""
    width = 2 * MARGIN + side * CELL_WIDTH
    height = 2 * MARGIN + side * CELL_HEIGHT
    top = height - MARGIN
    ops = ['0.5 w']
    for column in range(side + 1):
        x = MARGIN + column * CELL_WIDTH
        ops.append(f'{x} {MARGIN} m {x} {top} l S')
    for row in range(side + 1):
        y = MARGIN + row * CELL_HEIGHT
        ops.append(f'{MARGIN} {y} m {width - MARGIN} {y} l S')
    for row in range(side):
        y = top - (row + 1) * CELL_HEIGHT + 4
        for column in range(side):
            x = MARGIN + column * CELL_WIDTH + 3
            ops.append(f'BT /F1 8 Tf {x} {y} Td ({rng.randint(0, 99999)}) Tj ET')
    return ['\n'.join(ops)], (width, height)


def main():
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    files = {
        'pages-250': (text_pages(250, random.Random(1)),),
        'pages-1000': (text_pages(1000, random.Random(1)),),
        'strokes-5000': (strokes(5000, random.Random(2)),),
        'strokes-20000': (strokes(20000, random.Random(2)),),
        'labels-1250': (labels(1250, random.Random(3)),),
        'labels-5000': (labels(5000, random.Random(3)),),
        'table-900': ruled_table(30, random.Random(4)),
        'table-3600': ruled_table(60, random.Random(4)),
    }
    for name, arguments in files.items():
        (folder / f'{name}.pdf').write_bytes(pdf_bytes(*arguments))


if __name__ == '__main__':
    main()
