# Every character that a form's text can hold is in each of the page's fonts, as the build cut
# them: the characters of the string literals in the programs' and the layer's sources (the
# texts the forms and boxes show), and those a player may type in a field, printable ASCII.
# Usage: python3 font_coverage.py FONT.woff2... -- SOURCE_DIRECTORY...
import pathlib
import re
import sys

from fontTools.ttLib import TTFont

arguments = sys.argv[1:]
split = arguments.index('--')
fonts, directories = arguments[:split], arguments[split + 1:]

literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
shown = {chr(code) for code in range(0x20, 0x7f)}
for directory in directories:
    for source in sorted(pathlib.Path(directory).rglob('*')):
        if source.suffix in ('.h', '.cpp') and 'tests' not in source.parts and 'fuzz' not in source.parts:
            for text in literal.findall(source.read_text(encoding='utf-8')):
                shown.update(character for character in text if ord(character) >= 0x20)

failed = False
for font in fonts:
    covered = TTFont(font).getBestCmap()
    missing = sorted(character for character in shown if ord(character) not in covered)
    if missing:
        failed = True
        print(f'{font}: no glyph for ' + ' '.join(f'U+{ord(c):04X} {c}' for c in missing))
    else:
        print(f'{font}: all {len(shown)} characters')
sys.exit(1 if failed else 0)
