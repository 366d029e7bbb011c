#!/usr/bin/env python3
"""Keeps the translations of both programs in step with the code.

The texts a user sees are written in English in the code and go through Qt's translation
function. Their translations are written by hand in one table per language,
src/app/lang/tables/<language>.txt, shared by the client and the set-up assistant so that both
use the same words. From the tables this script fills the .ts files that lrelease compiles into
the programs:

  translations.py update          lupdate over the code into every .ts file, then fill
  translations.py fill            write the tables into the .ts files (after editing a table)
  translations.py todo LANG       the texts LANG's table lacks, in table form, to translate
  translations.py check           what the test runs: the .ts files match the code and the
                                  tables, and every translation keeps the placeholders, plural
                                  forms, accelerators and markup of its source

A table is a list of entries grouped under the context (the class) they appear in:

  @ mwGui                  the context; "@ *" holds entries for any context that has none
  ? disambiguation         optional, for the next source only
  > Pause %1...            the English source, exactly as in the code
  = Pausa %1...            its translation; a plural text has one line per plural form

In sources and translations, \\n is a line break, \\t a tab, \\s a space (for a space at either
end of a line, which editors drop) and \\\\ a backslash. Lines starting with # are comments.
The English table holds only the texts shown differently from their source, and the plural
forms of the plural texts. common.txt holds the forms' placeholder texts, which no user sees,
once for every language.
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(ROOT, 'src', 'app', 'lang', 'tables')

COMMON = 'common'

# Qt's plural rules: the number of forms lrelease expects for a language.
NUMERUS_FORMS = {'cs': 3, 'sr': 3}


class Program:
    def __init__(self, name, ts_dir, prefix, languages, sources):
        self.name = name
        self.ts_dir = ts_dir
        self.prefix = prefix
        self.languages = languages
        self.sources = sources

    def ts_path(self, lang, ts_dir=None):
        return os.path.join(ts_dir or self.ts_dir, '%s_%s.ts' % (self.prefix, lang))


def client_sources():
    """Every source folder but the assistant's own."""
    src = os.path.join(ROOT, 'src')
    out = []
    for name in sorted(os.listdir(src)):
        path = os.path.join(src, name)
        if os.path.isdir(path) and name != 'onboarder':
            out.append(path)
    return out


PROGRAMS = [
    Program('client', os.path.join(ROOT, 'src', 'app', 'lang'), 'client',
            ['ca', 'cs', 'da', 'de', 'en', 'es', 'fi', 'fr', 'nb', 'nl', 'pt', 'sr', 'sv'],
            client_sources),
    # The assistant shows, beside its own texts, the names of the proposed backup folders, the
    # size units of the shared helpers and the standard buttons of its message boxes.
    Program('onboarder', os.path.join(ROOT, 'src', 'onboarder', 'lang'), 'onboarder',
            ['cs', 'da', 'de', 'en', 'fi', 'fr', 'nb', 'nl', 'sr', 'sv'],
            lambda: [os.path.join(ROOT, 'src', 'onboarder'),
                     os.path.join(ROOT, 'src', 'common', 'util.cpp'),
                     os.path.join(ROOT, 'src', 'common', 'standardbuttons.cpp'),
                     os.path.join(ROOT, 'src', 'backup', 'coordinator', 'mautosetup.cpp')]),
]


# ---- tables

def unescape(text):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            n = text[i + 1]
            out.append({'n': '\n', 't': '\t', 's': ' ', '\\': '\\'}.get(n, '\\' + n))
            i += 2
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def escape(text):
    text = text.replace('\\', '\\\\').replace('\n', '\\n').replace('\t', '\\t')
    lead = len(text) - len(text.lstrip(' '))
    trail = len(text) - len(text.rstrip(' '))
    if lead == len(text):
        return '\\s' * len(text)
    return '\\s' * lead + text[lead:len(text) - trail] + '\\s' * trail


Key = collections.namedtuple('Key', 'context source comment')


class Table:
    """One language's translations: (context, source, comment) -> list of forms."""

    def __init__(self, lang):
        self.lang = lang
        self.path = os.path.join(TABLES, lang + '.txt')
        self.entries = collections.OrderedDict()
        self.lines = {}
        self.errors = []
        # The placeholders of the forms, which the windows replace before anyone sees them, are
        # the same in every language: common.txt holds them once.
        self.common = Table(COMMON) if lang != COMMON else None
        if os.path.exists(self.path):
            self._read()

    def _read(self):
        context = None
        comment = ''
        key = None
        with open(self.path, encoding='utf-8') as f:
            for number, raw in enumerate(f, 1):
                line = raw.rstrip('\n')
                where = '%s:%d' % (os.path.relpath(self.path, ROOT), number)
                if not line.strip() or line.startswith('#'):
                    continue
                tag, text = line[:2], line[2:]
                if tag == '@ ':
                    context, comment, key = text.strip(), '', None
                elif tag == '? ':
                    comment = unescape(text)
                elif tag == '> ':
                    if context is None:
                        self.errors.append('%s: a source before any "@ context" line' % where)
                        continue
                    key = Key(context, unescape(text), comment)
                    comment = ''
                    if key in self.entries:
                        self.errors.append('%s: "%s" is already in the table' % (where, text))
                    self.entries[key] = []
                    self.lines[key] = where
                elif tag == '= ' or line == '=':
                    if key is None:
                        self.errors.append('%s: a translation without its source' % where)
                        continue
                    self.entries[key].append(unescape(text))
                else:
                    self.errors.append('%s: a line must start with "@ ", "? ", "> ", "= " or "#"' % where)

    def lookup(self, context, source, comment):
        for key in (Key(context, source, comment), Key('*', source, comment)):
            if key in self.entries:
                return key, self.entries[key]
        if self.common is not None:
            return self.common.lookup(context, source, comment)
        return None, None


# ---- .ts files

def messages(root):
    """(context name, message element) of every message of a parsed .ts file."""
    for context in root.findall('context'):
        name = context.findtext('name')
        for message in context.findall('message'):
            yield name, message


def message_key(context, message):
    return Key(context, message.findtext('source') or '', message.findtext('comment') or '')


def is_numerus(message):
    return message.get('numerus') == 'yes'


def fill_file(path, table, lang):
    """Writes the table's translations into one .ts file; returns the keys left untranslated."""
    tree = ET.parse(path)
    untranslated = []
    for context, message in messages(tree.getroot()):
        key = message_key(context, message)
        translation = message.find('translation')
        if translation is None:
            translation = ET.SubElement(message, 'translation')
        if translation.get('type') in ('obsolete', 'vanished'):
            continue
        _, forms = table.lookup(*key)
        if forms is None and lang == 'en' and not is_numerus(message):
            forms = [key.source]
        if forms is None:
            untranslated.append(key)
            for child in list(translation):
                translation.remove(child)
            translation.text = None
            translation.set('type', 'unfinished')
            continue
        translation.attrib.pop('type', None)
        for child in list(translation):
            translation.remove(child)
        if is_numerus(message):
            translation.text = None
            for form in forms:
                ET.SubElement(translation, 'numerusform').text = form
        else:
            translation.text = forms[0] if forms else ''
    write_ts(tree, path)
    return untranslated


def protect(text):
    """Escapes a text as lupdate does, so that lupdate and this script write the same file."""
    out = []
    for c in text or '':
        if c == '&':
            out.append('&amp;')
        elif c == '"':
            out.append('&quot;')
        elif c == "'":
            out.append('&apos;')
        elif c == '<':
            out.append('&lt;')
        elif c == '>':
            out.append('&gt;')
        elif ord(c) < 0x20 and c not in '\n\t\r':
            out.append('&#x%x;' % ord(c))
        else:
            out.append(c)
    return ''.join(out)


def write_ts(tree, path):
    """Writes a .ts file in lupdate's own layout."""
    root = tree.getroot()
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<!DOCTYPE TS>']
    attrs = ''.join(' %s="%s"' % (k, protect(v)) for k, v in root.attrib.items())
    lines.append('<TS%s>' % attrs)
    for context in root.findall('context'):
        lines.append('<context>')
        lines.append('    <name>%s</name>' % protect(context.findtext('name')))
        for message in context.findall('message'):
            attrs = ''.join(' %s="%s"' % (k, protect(v)) for k, v in message.attrib.items())
            lines.append('    <message%s>' % attrs)
            for child in message:
                if child.tag == 'translation':
                    tattrs = ''.join(' %s="%s"' % (k, protect(v)) for k, v in child.attrib.items())
                    forms = child.findall('numerusform')
                    if forms:
                        lines.append('        <translation%s>' % tattrs)
                        for form in forms:
                            lines.append('            <numerusform>%s</numerusform>' % protect(form.text))
                        lines.append('        </translation>')
                    else:
                        lines.append('        <translation%s>%s</translation>' % (tattrs, protect(child.text)))
                else:
                    lines.append('        <%s>%s</%s>' % (child.tag, protect(child.text), child.tag))
            lines.append('    </message>')
        lines.append('</context>')
    lines.append('</TS>')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def run_lupdate(program, ts_files, lupdate):
    command = [lupdate, '-silent', '-no-obsolete', '-locations', 'none', '-no-ui-lines',
               '-I', os.path.join(ROOT, 'src')]
    command += program.sources() + ['-ts'] + ts_files
    result = subprocess.run(command, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            universal_newlines=True)
    if result.returncode != 0:
        sys.exit('lupdate failed:\n' + result.stdout)


def ensure_ts(program, lang, ts_dir=None):
    path = program.ts_path(lang, ts_dir)
    if not os.path.exists(path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
                    '<TS version="2.1" language="%s">\n</TS>\n' % lang)
    return path


# ---- checks of one translation against its source

PLACEHOLDER = re.compile(r'%(?:n|L?\d+)')
TAG = re.compile(r'</?([a-zA-Z][a-zA-Z0-9]*)[^>]*>')
ACCELERATOR = re.compile(r'&(?!&|amp;|lt;|gt;|quot;|nbsp;|#)(?=\w)')


def problems_of(key, forms, numerus, lang):
    out = []
    source = key.source
    want = NUMERUS_FORMS.get(lang, 2) if numerus else 1
    if len(forms) != want:
        out.append('%d translation line(s), %d wanted' % (len(forms), want))
    for form in forms:
        if not form.strip() and source.strip():
            out.append('an empty translation')
            continue
        wanted = sorted(set(PLACEHOLDER.findall(source)))
        have = sorted(set(PLACEHOLDER.findall(form)))
        if numerus and len(forms) > 1:
            # A form for exactly one may spell the number out.
            if have != wanted and sorted(set(wanted) - {'%n'}) != have:
                out.append('placeholders %s, the source has %s: %s' % (have, wanted, form))
        elif have != wanted:
            out.append('placeholders %s, the source has %s: %s' % (have, wanted, form))
        if sorted(TAG.findall(source)) != sorted(TAG.findall(form)):
            out.append('markup differs from the source: %s' % form)
        if len(ACCELERATOR.findall(source)) != len(ACCELERATOR.findall(form)):
            out.append('the accelerator (&) of the source is missing: %s' % form)
    return out


# ---- commands

def command_fill(args):
    tables = {}
    failures = []
    for program in PROGRAMS:
        for lang in program.languages:
            table = tables.setdefault(lang, Table(lang))
            failures += table.errors
            path = ensure_ts(program, lang)
            untranslated = fill_file(path, table, lang)
            if untranslated:
                print('%s: %d text(s) untranslated' % (os.path.relpath(path, ROOT), len(untranslated)))
    # A table serves every program of its language; a text that no program has any more is stale.
    in_code = set()
    for program in PROGRAMS:
        for lang in program.languages:
            in_code |= {message_key(c, m) for c, m in messages(ET.parse(program.ts_path(lang)).getroot())}
    for lang, table in sorted(tables.items()) + [(COMMON, Table(COMMON))]:
        for key in table.entries:
            if key not in in_code and key.context != '*':
                print('%s: "%s" (%s) is in no program' % (table.lines[key], escape(key.source), key.context))
    for failure in sorted(set(failures)):
        print(failure)
    return 1 if failures else 0


def command_update(args):
    for program in PROGRAMS:
        files = [ensure_ts(program, lang) for lang in program.languages]
        run_lupdate(program, files, args.lupdate)
    return command_fill(args)


def command_todo(args):
    table = Table(args.language)
    seen = set()
    by_context = collections.OrderedDict()
    for program in PROGRAMS:
        if args.language not in program.languages:
            continue
        path = program.ts_path(args.language)
        if not os.path.exists(path):
            continue
        for context, message in messages(ET.parse(path).getroot()):
            key = message_key(context, message)
            if key in seen or (table.lookup(*key)[1] is not None):
                continue
            if args.language == 'en' and not is_numerus(message):
                continue
            seen.add(key)
            by_context.setdefault(context, []).append((key, is_numerus(message)))
    want = NUMERUS_FORMS.get(args.language, 2)
    for context, items in by_context.items():
        print('@ ' + context)
        for key, numerus in items:
            if key.comment:
                print('? ' + escape(key.comment))
            print('> ' + escape(key.source))
            for _ in range(want if numerus else 1):
                print('= ')
        print()
    return 0


def command_check(args):
    """Fails when the .ts files are behind the code or the tables, or a translation is broken."""
    failures = []
    work = tempfile.mkdtemp(prefix='molvo-ts-')
    try:
        for program in PROGRAMS:
            copies = []
            for lang in program.languages:
                original = program.ts_path(lang)
                if not os.path.exists(original):
                    failures.append('%s is missing' % os.path.relpath(original, ROOT))
                    continue
                copy = program.ts_path(lang, work)
                os.makedirs(os.path.dirname(copy), exist_ok=True)
                shutil.copyfile(original, copy)
                copies.append((lang, original, copy))
            run_lupdate(program, [c for _, _, c in copies], args.lupdate)
            for lang, original, copy in copies:
                failures += check_file(program, lang, original, copy)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print(failure)
    if failures:
        print('\n%d problem(s). "scripts/translations.py update" brings the .ts files in step with the '
              'code; "scripts/translations.py todo <language>" lists what a table lacks.' % len(failures))
        return 1
    print('every .ts file is in step with the code, and every translation is complete')
    return 0


def check_file(program, lang, original, updated):
    name = os.path.relpath(original, ROOT)
    failures = []
    table = Table(lang)
    failures += table.errors
    before = {}
    for context, message in messages(ET.parse(original).getroot()):
        translation = message.find('translation')
        if translation is not None and translation.get('type') in ('obsolete', 'vanished'):
            continue
        before[message_key(context, message)] = message
    after = set()
    for context, message in messages(ET.parse(updated).getroot()):
        key = message_key(context, message)
        translation = message.find('translation')
        state = translation.get('type') if translation is not None else 'unfinished'
        if state in ('obsolete', 'vanished'):
            continue
        after.add(key)
        shown = '%s: [%s] "%s"' % (name, key.context, escape(key.source))
        if key not in before:
            failures.append(shown + ' is in the code but not in the file')
            continue
        if state == 'unfinished':
            failures.append(shown + ' is untranslated')
            continue
        numerus = is_numerus(message)
        if numerus:
            forms = [f.text or '' for f in translation.findall('numerusform')]
        else:
            forms = [translation.text or '']
        _, table_forms = table.lookup(*key)
        if table_forms is None and lang == 'en' and not numerus:
            table_forms = [key.source]
        if table_forms != forms:
            failures.append(shown + ' differs from the table %s (run "scripts/translations.py fill")'
                            % os.path.relpath(table.path, ROOT))
        for problem in problems_of(key, forms, numerus, lang):
            failures.append('%s: %s' % (shown, problem))
    for key in before:
        if key not in after:
            failures.append('%s: [%s] "%s" is no longer in the code' % (name, key.context, escape(key.source)))
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--lupdate', default=shutil.which('lupdate') or '/usr/lib/qt5/bin/lupdate')
    sub = parser.add_subparsers(dest='command', required=True)
    sub.add_parser('update')
    sub.add_parser('fill')
    todo = sub.add_parser('todo')
    todo.add_argument('language')
    sub.add_parser('check')
    args = parser.parse_args()
    return {'update': command_update, 'fill': command_fill, 'todo': command_todo,
            'check': command_check}[args.command](args)


if __name__ == '__main__':
    sys.exit(main())
