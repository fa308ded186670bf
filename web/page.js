// SPDX-License-Identifier: GPL-3.0-or-later
// Connects the page's elements to the calculator's core, compiled to WebAssembly in the script
// before this one. Every rule, figure and text is the core's: this builds the elements from the
// form's description, hands the user's events in and puts the texts it returns where they show.
'use strict';
(() => {
  const core = Module;
  const text = (pointer) => core.UTF8ToString(pointer);
  const FIELD = '\x1f';
  const ENTRY = '\x1e'; // between the entries of one field
  const PAGE_STEPS = 10;
  const SHEET_PAUSE = 300; // ms without a change before a sheet out of sight is drawn again

  // Text goes in through one buffer of UTF-16 code units, whole, after `at` units already there.
  // The buffer may move as memory grows: its place and the view of memory are taken each time.
  function put(value, at = 0) {
    const start = (core._pd_buffer(at + value.length) >> 1) + at;
    const heap = core.HEAPU16;
    for (let i = 0; i < value.length; i++) heap[start + i] = value.charCodeAt(i);
    return value.length;
  }

  // The browser's languages decide the words, the first of them how numbers are written. A tag
  // that is no language (a system's "C", "POSIX" or a private one) is passed over; without any,
  // English.
  function wellFormed(tag) {
    try {
      return typeof tag === 'string' && new Intl.NumberFormat(tag).resolvedOptions().locale !== '';
    } catch {
      return false;
    }
  }
  function browserLanguages() {
    const asked = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    return [...asked].filter(wellFormed);
  }
  document.documentElement.lang = text(core._pd_language(put(browserLanguages().join(','))));
  const form = JSON.parse(text(core._pd_form()));

  // The regional format of numbers, from the browser's first language.
  function regionalFormat(start) {
    const parts = new Intl.NumberFormat(browserLanguages()[0] || 'en').formatToParts(12345.6);
    const part = (type) => (parts.find((p) => p.type === type) || {value: ''}).value;
    const symbol = put(part('decimal') || '.');
    const group = put(part('group'), symbol);
    return start ? core._pd_start(symbol, group) : core._pd_format(symbol, group);
  }

  function element(tag, properties = {}, ...children) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(properties)) {
      if (name === 'text') made.textContent = value;
      else made.setAttribute(name, value);
    }
    made.append(...children);
    return made;
  }

  // The form, from the core's description.
  const {texts, pauses} = form; // pauses: ms before the figures are said
  document.title = form.title;
  document.getElementById('title').textContent = form.title;

  // An element's words as they show and as they are heard, where the two differ: a caption's
  // closing colons are not read out, as the window's are not, and a figure is heard in words.
  function shownAndHeard(tag, properties, words, heard) {
    if (words === heard) return element(tag, {...properties, text: words});
    return element(tag, properties,
      element('span', {'aria-hidden': 'true', text: words}), element('span', {class: 'spoken', text: heard}));
  }

  // Each box is a spin button to assistive technology: its range, the value the figures use and
  // the text with its unit, said after an arrow step before anything else.
  const boxes = form.inputs.map((field) => {
    const box = element('input', {
      id: field.box, type: 'text', inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false',
      role: 'spinbutton', 'aria-valuemin': field.minimum, 'aria-valuemax': field.maximum,
    });
    if (field.hint) {
      box.title = field.hint;
      box.setAttribute('aria-describedby', `${field.box}-about`);
    }
    document.getElementById('inputs').append(element('div', {class: 'input'},
      shownAndHeard('label', {id: field.captionLabel, for: field.box}, field.caption, field.meaning),
      element('span', {class: 'entry'}, box,
        element('span', {id: field.unitLabel || `${field.box}-unit`, class: 'unit', 'aria-hidden': 'true',
                         text: field.unit})),
      element('span', {id: field.noteLabel, class: 'note'}),
      element('span', {id: `${field.box}-about`, hidden: '', text: field.hint})));
    return box;
  });

  // A group is its heading, which a screen reader hears with the section it belongs to ("Upper
  // section LA1IC formula"); no landmark, whose name a screen reader would repeat at every figure.
  const groups = new Map(form.groups.map((group) => {
    const section = element('section', {id: group.box, class: 'group'},
      shownAndHeard('h2', {id: `${group.box}-heading`}, group.title, group.meaning));
    if (group.formula) section.append(element('p', {id: group.formulaLabel, class: 'formula', text: group.formula}));
    return [group.box, section];
  }));
  // Each section's groups in the column of its section, in the order the results name them.
  for (const row of form.results) {
    if (row.group && !groups.get(row.group).isConnected)
      document.getElementById(row.section).append(groups.get(row.group));
  }


  // Each result is its caption and its figure as plain text, read in turn when reading down, under
  // the heading of its group; a screen reader reads the figure in words (units, the band's "to").
  // The figures' own text nodes are kept and only their data changes. A figure and its feet and
  // inches stand in boxes with room for the widest they can show (see fit), so that a new figure
  // is laid out in its box alone.
  const results = form.results.map((row) => {
    const shown = document.createTextNode('');
    const hint = document.createTextNode('');
    const spoken = document.createTextNode('');
    const rooms = [element('span', {class: 'room'}, shown), element('span', {class: 'room'}, hint)];
    const line = element('div', {class: 'result'},
      shownAndHeard('span', {id: row.captionLabel, class: 'caption'}, row.caption, row.meaning),
      element('span', {class: 'values'},
        element('span', {id: row.label, class: 'figure', 'aria-hidden': 'true'}, rooms[0]),
        element('span', {class: 'spoken'}, spoken),
        element('span', {class: row.feetAndInches ? 'hint' : 'hint none', 'aria-hidden': 'true'}, rooms[1])));
    (row.group ? groups.get(row.group) : document.getElementById('general')).append(line);
    return {shown, hint, spoken, rooms};
  });

  // Each box's room: the width of the widest text the core says it can show in the number format
  // now, in its own font, in em so that it follows the text size the user sets.
  function fit() {
    const widest = text(core._pd_widest()).split(FIELD);
    const probe = element('span', {class: 'probe', 'aria-hidden': 'true'});
    results.forEach((result, i) => result.rooms.forEach((room, j) => {
      room.parentNode.append(probe);
      let width = 0;
      for (const words of widest[2 * i + j].split(ENTRY)) {
        probe.textContent = words;
        width = Math.max(width, probe.getBoundingClientRect().width);
      }
      const em = parseFloat(getComputedStyle(probe).fontSize);
      // A little over, so that no rounding of the widths cuts a figure.
      room.style.setProperty('--room', `${(Math.ceil((width / em) * 100) + 5) / 100}em`);
    }));
    probe.remove();
  }

  const link = document.getElementById('link');
  link.textContent = texts.address;
  link.title = texts.linkHint;
  link.setAttribute('aria-describedby', 'link-help');
  link.after(element('span', {id: 'link-help', hidden: '', text: texts.linkHelp}));
  document.getElementById('link-caption').replaceWith(
    shownAndHeard('span', {id: texts.linkCaptionLabel}, texts.linkCaption, texts.linkMeaning));
  const copyAll = document.getElementById('copy-all');
  copyAll.textContent = texts.copyAllResults;
  const sayButton = document.getElementById('say');
  sayButton.textContent = texts.sayFigures;

  const notes = form.inputs.map((field) => {
    const note = document.createTextNode('');
    document.getElementById(field.noteLabel).append(note);
    return note;
  });
  const announcer = document.getElementById('announcer');

  // A spin button's value and its text with the unit, and the value used where the text does not
  // say it.
  function tell(box, i) {
    const field = form.inputs[i];
    const value = String(core._pd_value(i));
    if (box.getAttribute('aria-valuenow') !== value) box.setAttribute('aria-valuenow', value);
    const shown = box.value.trim() && [box.value.trim(), field.spokenUnit].filter(Boolean).join(' ');
    const words = [shown, notes[i].data].filter(Boolean).join(', ');
    if (box.getAttribute('aria-valuetext') !== words) box.setAttribute('aria-valuetext', words);
  }

  // What the core says now goes where it shows; only the text nodes whose words changed are touched.
  function update(node, words) {
    if (node.data !== words) node.data = words;
  }
  function show() {
    const view = text(core._pd_view()).split(FIELD);
    results.forEach((result, i) => {
      update(result.shown, view[4 * i]);
      update(result.hint, view[4 * i + 1]);
      update(result.spoken, view[4 * i + 3]);
    });
    notes.forEach((note, i) => update(note, view[4 * results.length + i]));
    sheetChanged();
  }

  // One polite live region. Each announcement is a new line in it, replacing the one before; every
  // other one ends in a no-break space, so that the same words said again are new text that
  // browsers report and screen readers do not pass over as a repetition.
  let marked = false;
  function say(words) {
    marked = !marked;
    announcer.replaceChildren(element('p', {text: marked ? words : `${words}\u00A0`}));
  }
  let pause = 0;
  function sayWhenPaused(delay) {
    clearTimeout(pause);
    pause = setTimeout(() => {
      const due = text(core._pd_summary_due()); // nothing where it was heard already
      if (due) say(due);
    }, delay);
  }

  function read(box, i) {
    core._pd_read(i, put(box.value));
    show();
    tell(box, i);
    sayWhenPaused(pauses.typing);
  }

  function write(box, value) {
    if (value && box.value !== value) box.value = value;
  }

  boxes.forEach((box, i) => {
    // A typed character goes through the box's rules: the full stop and the comma enter the
    // separator, digits of any script their digit; anything else is refused. Pastes and drops
    // go in as they are: reading decides.
    box.addEventListener('beforeinput', (event) => {
      if (event.inputType !== 'insertText' || event.data === null) return;
      let typed = '';
      for (const unit of event.data) {
        const code = unit.length === 1 ? core._pd_type(unit.charCodeAt(0)) : 0;
        if (code) typed += String.fromCharCode(code);
      }
      if (typed === event.data) return;
      event.preventDefault();
      if (!typed) return;
      box.setRangeText(typed, box.selectionStart, box.selectionEnd, 'end');
      read(box, i);
    });
    box.addEventListener('input', () => read(box, i));
    box.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const steps = {ArrowUp: 1, ArrowDown: -1, PageUp: PAGE_STEPS, PageDown: -PAGE_STEPS}[event.key];
      if (steps) {
        event.preventDefault();
        const stepped = text(core._pd_step(i, steps));
        if (!stepped) return;
        // The figures first: a new text in the focused box is laid out at once, and the figures
        // with it, in one layout rather than two.
        show();
        write(box, stepped);
        box.select();
        tell(box, i);
        sayWhenPaused(pauses.typing);
      } else if (event.key === 'Enter') {
        write(box, text(core._pd_rewrite(i)));
        show();
        tell(box, i);
      }
    });
    box.addEventListener('blur', () => {
      write(box, text(core._pd_rewrite(i)));
      show();
      tell(box, i);
      sayWhenPaused(pauses.leaving);
    });
  });

  async function copy(words, done) {
    try {
      await navigator.clipboard.writeText(words);
    } catch {
      // Without the asynchronous clipboard (an older browser, a page from disk in some), the
      // selection's copy command.
      const area = element('textarea', {readonly: '', class: 'spoken'});
      area.value = words;
      document.body.append(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
    say(done);
  }
  link.addEventListener('click', () => copy(texts.address, texts.addressCopied));
  copyAll.addEventListener('click', () => copy(text(core._pd_all_results()), texts.resultsCopied));
  // The figures heard again on demand.
  function sayFigures() {
    clearTimeout(pause);
    say(text(core._pd_say_figures()));
  }
  sayButton.addEventListener('click', sayFigures);
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey && event.shiftKey) || event.altKey || event.metaKey) return;
    const key = event.key.toLowerCase();
    if (key === 'c') {
      event.preventDefault();
      copy(text(core._pd_all_results()), texts.resultsCopied);
    } else if (key === 's') {
      event.preventDefault();
      sayFigures();
    }
  });

  // The cutting sheet below the results: the core's drawing, every figure in a table, and the
  // drawing saved as a file from memory, which needs no network and no other origin.
  function sheetSection() {
    const section = document.getElementById('sheet');
    const heading = element('h2', {id: 'sheet-heading', text: texts.cuttingSheet});
    const drawing = element('div', {id: 'sheet-drawing', class: 'sheet-drawing', tabindex: '0',
                                    'aria-labelledby': 'sheet-heading'});
    const save = element('button', {id: 'save-svg', type: 'button', text: texts.saveSvg});
    const body = element('tbody');
    const table = element('table', {id: 'sheet-table', class: 'sheet-table', 'aria-labelledby': 'sheet-heading'},
      element('thead', {}, element('tr', {},
        ...[texts.sheetQuantity, texts.sheetValue, texts.sheetFeetAndInches].map(
          (caption) => element('th', {scope: 'col', text: caption})))),
      body);
    section.append(heading, drawing, element('p', {class: 'sheet-save'}, save), table);
    save.addEventListener('click', () => {
      const file = new Blob(['<?xml version="1.0" encoding="UTF-8"?>\n', text(core._pd_sheet(1))],
                            {type: 'image/svg+xml'});
      const address = URL.createObjectURL(file);
      const link = element('a', {href: address, download: `${text(core._pd_sheet_file_name())}.svg`});
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(address), 1000);
    });
    let drawn = '';
    return () => {
      const svg = text(core._pd_sheet(0));
      if (svg === drawn) return;
      drawn = svg;
      const parsed = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
      drawing.replaceChildren(document.importNode(parsed, true));
      // Each row: what it is, its value and its feet and inches, the two as shown and in words.
      const cells = text(core._pd_sheet_table()).split(FIELD);
      const rows = [];
      for (let i = 0; i + 4 < cells.length; i += 5) {
        rows.push(element('tr', {}, element('th', {scope: 'row', text: cells[i]}),
                          shownAndHeard('td', {}, cells[i + 1], cells[i + 3]),
                          shownAndHeard('td', {}, cells[i + 2], cells[i + 4])));
      }
      body.replaceChildren(...rows);
    };
  }
  const drawSheet = sheetSection();
  // The sheet follows every change: at once while it is in sight, else as soon as the changes
  // pause, so that a keystroke does not pay for a drawing no one sees; a printout draws it first.
  let sheetInSight = false;
  let sheetDue = 0;
  function drawSheetNow() {
    clearTimeout(sheetDue);
    drawSheet();
  }
  function sheetChanged() {
    if (sheetInSight) {
      drawSheetNow();
    } else {
      clearTimeout(sheetDue);
      sheetDue = setTimeout(drawSheet, SHEET_PAUSE);
    }
  }
  new IntersectionObserver((entries) => {
    sheetInSight = entries.some((entry) => entry.isIntersecting);
    if (sheetInSight) drawSheetNow();
  }).observe(document.getElementById('sheet'));
  window.addEventListener('beforeprint', drawSheetNow);

  regionalFormat(true);
  boxes.forEach((box, i) => write(box, text(core._pd_rewrite(i))));
  fit();
  show();
  drawSheetNow();
  boxes.forEach(tell);
  window.addEventListener('languagechange', () => {
    regionalFormat(false);
    fit();
    show();
    boxes.forEach(tell);
  });

  // Installed from a web host, the page works without a network afterwards.
  if (document.querySelector('link[rel=manifest]') && 'serviceWorker' in navigator)
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
})();
