// SPDX-License-Identifier: GPL-3.0-or-later
// Connects the page's elements to the calculator's core, compiled to WebAssembly in the script
// before this one. Every rule, figure and text is the core's: this builds the elements from the
// form's description, hands the user's events in and copies the View that each returns to the
// elements that show it.
'use strict';
(() => {
  const core = Module;
  const text = (pointer) => core.UTF8ToString(pointer);
  const json = (pointer) => JSON.parse(text(pointer));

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
  const form = json(core._pd_form());

  // The regional format of numbers, from the browser's first language, handed in as the decimal
  // symbol and then the group separator.
  function regionalFormat() {
    const parts = new Intl.NumberFormat(browserLanguages()[0] || 'en').formatToParts(12345.6);
    const part = (type) => (parts.find((p) => p.type === type) || {value: ''}).value;
    const symbol = put(part('decimal') || '.');
    return [symbol, put(part('group'), symbol)];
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

  const {texts} = form;
  document.title = form.title;
  document.getElementById('title').textContent = form.title;

  // An element's words as they show and as they are heard, where the two differ: a caption's
  // closing colons are not read out, as the window's are not, and a figure is heard in words.
  // Returns the element and the text nodes of both.
  function shownAndHeard(tag, properties, words, heard) {
    const shown = document.createTextNode(words);
    if (words === heard) return {element: element(tag, properties, shown), shown, heard: shown};
    const spoken = document.createTextNode(heard);
    return {
      element: element(tag, properties, element('span', {'aria-hidden': 'true'}, shown),
        element('span', {class: 'spoken'}, spoken)),
      shown, heard: spoken,
    };
  }

  // Each box is a spin button to assistive technology: its range, the value the figures use and
  // the text with its unit, said after an arrow step before anything else. The calculator's boxes
  // come first, then the cutting sheet's, numbered as the core numbers them.
  function makeBox(field, container) {
    const box = element('input', {
      id: field.key, type: 'text', inputmode: 'decimal', autocomplete: 'off', spellcheck: 'false',
      role: 'spinbutton', 'aria-valuemin': field.minimum, 'aria-valuemax': field.maximum,
    });
    if (field.hint) {
      box.title = field.hint;
      box.setAttribute('aria-describedby', `${field.key}-about`);
    }
    const row = element('div', {class: 'input', id: `${field.key}-row`},
      shownAndHeard('label', {id: `${field.key}-caption`, for: field.key}, field.caption, field.meaning).element,
      element('span', {class: 'entry'}, box,
        element('span', {id: `${field.key}-unit`, class: 'unit', 'aria-hidden': 'true', text: field.unit})),
      element('span', {id: `${field.key}-note`, class: 'note'}),
      element('span', {id: `${field.key}-about`, hidden: '', text: field.hint}));
    container.append(row);
    return box;
  }
  // A choice of the sheet's: a group of radio buttons under its caption, in a row of the sheet's
  // inputs. (A list box would do, but Chromium tells of a list's choice as the page is made, and
  // Orca then takes it for the focus and reads it before the page.) Its value is the number of
  // the button chosen.
  function makeChoice(key, caption, meaning, options, container) {
    const group = element('fieldset', {id: key, class: 'choice'},
      shownAndHeard('legend', {id: `${key}-caption`}, caption, meaning).element,
      element('div', {class: 'options'}, ...options.map((name, i) => element('label', {},
        element('input', {type: 'radio', name: key, value: String(i), ...(i ? {} : {checked: ''})}),
        ` ${name}`))));
    container.append(element('div', {class: 'input choice-row', id: `${key}-row`}, group));
    return {
      element: group,
      get value() { return group.querySelector('input:checked').value; },
      set value(number) { group.querySelector(`input[value="${number}"]`).checked = true; },
    };
  }
  const sheetInputs = element('div', {id: 'sheet-inputs', class: 'inputs sheet-inputs'});
  const boxes = [
    ...form.inputs.map((field) => makeBox(field, document.getElementById('inputs'))),
    ...form.sheetInputs.slice(0, 3).map((field) => makeBox(field, sheetInputs)),
  ];
  const coaxChoice = makeChoice('coax', texts.coaxCaption, texts.coaxMeaning, form.coaxes, sheetInputs);
  // A typed cable's diameters and jacket, in sight only while "Other" is chosen.
  boxes.push(...form.sheetInputs.slice(3).map((field) => makeBox(field, sheetInputs)));
  const jacketChoice = makeChoice('jacket', texts.jacketCaption, texts.jacketMeaning, form.jackets, sheetInputs);
  const typedRows = ['braid-diameter-row', 'jacket-diameter-row', 'jacket-row'].map(
    (id) => sheetInputs.querySelector(`#${id}`));

  // A group is its heading, which a screen reader hears with the section it belongs to ("Upper
  // section LA1IC formula"); no landmark, whose name a screen reader would repeat at every figure.
  const groups = new Map(form.groups.map((group) => {
    const section = element('section', {id: group.key, class: 'group'},
      shownAndHeard('h2', {id: `${group.key}-heading`}, group.title, group.meaning).element);
    if (group.formula)
      section.append(shownAndHeard('p', {id: `${group.key}-formula`, class: 'formula'}, group.formula, group.spokenFormula).element);
    return [group.key, section];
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
      shownAndHeard('span', {id: `${row.key}-caption`, class: 'caption'}, row.caption, row.meaning).element,
      element('span', {class: 'values'},
        element('span', {id: row.key, class: 'figure', 'aria-hidden': 'true'}, rooms[0]),
        element('span', {class: 'spoken'}, spoken),
        element('span', {class: row.feetAndInches ? 'hint' : 'hint none', 'aria-hidden': 'true'}, rooms[1])));
    (row.group ? groups.get(row.group) : document.getElementById('general')).append(line);
    return {shown, hint, spoken, rooms};
  });

  // Each box's room: the width of the widest text the core says it can show in the number format
  // now, in its own font, in em so that it follows the text size the user sets.
  function fit() {
    const widest = json(core._pd_widest());
    const probe = element('span', {class: 'probe', 'aria-hidden': 'true'});
    results.forEach((result, i) => result.rooms.forEach((room, j) => {
      room.parentNode.append(probe);
      let width = 0;
      for (const words of j ? widest[i].hints : widest[i].results) {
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
    shownAndHeard('span', {id: 'link-caption'}, texts.linkCaption, texts.linkMeaning).element);

  // The commands by their keys; those with a button of their own among the actions say their
  // shortcut beside it.
  const commands = new Map(form.commands.map((command, number) => [command.key, {...command, number}]));
  for (const command of commands.values()) {
    const button = document.querySelector(`.actions button#${command.key}`);
    if (!button) continue;
    button.textContent = command.name;
    if (command.letter) {
      button.setAttribute('aria-keyshortcuts', `Control+Shift+${command.letter}`);
      button.after(element('kbd', {'aria-hidden': 'true', text: command.shortcut}));
    }
  }

  const notes = boxes.map((box) => {
    const note = document.createTextNode('');
    box.closest('.input').querySelector('.note').append(note);
    return note;
  });
  const announcer = document.getElementById('announcer');

  // The core sends only what changed since the View before, so each word it sends is new here.
  function write(box, words) {
    if (box.value !== words) box.value = words;
  }

  // One polite live region. Each announcement is a new line in it, replacing the one before; every
  // other one ends in a no-break space, so that the same words said again are new text that
  // browsers report and screen readers do not pass over as a repetition.
  let marked = false;
  function say(words) {
    marked = !marked;
    announcer.replaceChildren(element('p', {text: marked ? words : `${words}\u00A0`}));
  }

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

  // The cutting sheet below the results: the core's drawing, every figure in a table, and the
  // drawing saved as a file from memory, which needs no network and no other origin.
  const sheet = (() => {
    const section = document.getElementById('sheet');
    const heading = element('h2', {id: 'sheet-heading', text: commands.get('cutting-sheet').name});
    const drawing = element('div', {id: 'sheet-drawing', class: 'sheet-drawing', tabindex: '0',
                                    'aria-labelledby': 'sheet-heading'});
    const save = element('button', {id: 'save-svg', type: 'button', text: texts.saveSvg});
    const body = element('tbody');
    const table = element('table', {id: 'sheet-table', class: 'sheet-table', 'aria-labelledby': 'sheet-heading'},
      element('thead', {}, element('tr', {},
        ...[texts.sheetQuantity, texts.sheetValue, texts.sheetFeetAndInches].map(
          (caption) => element('th', {scope: 'col', text: caption})))),
      body);
    // The builder's notes, which the drawing shows, in words for a screen reader, read after it.
    const spokenNotes = element('div', {id: 'sheet-notes', class: 'spoken'});
    section.append(heading, sheetInputs, drawing, spokenNotes, element('p', {class: 'sheet-save'}, save), table);
    save.addEventListener('click', () => {
      catchUpSheet();
      const file = new Blob(['<?xml version="1.0" encoding="UTF-8"?>\n', text(core._pd_sheet(1))],
                            {type: 'image/svg+xml'});
      const address = URL.createObjectURL(file);
      const anchor = element('a', {href: address, download: `${fileName}.svg`});
      document.body.append(anchor);
      anchor.click();
      anchor.remove();
      setTimeout(() => URL.revokeObjectURL(address), 1000);
    });

    // What the page shows of the sheet: the drawing made from the core's SVG, its elements by
    // their ids, and the table's cells and the notes by their places. Each View then changes the
    // attributes and words that differ, and adds or takes away the texts, rows and lines whose
    // number changed.
    let image = null;
    let named = null;
    let group = null;
    const elements = new Map();
    function draw() {
      const svg = new DOMParser().parseFromString(text(core._pd_sheet(0)), 'image/svg+xml').documentElement;
      image = document.importNode(svg, true);
      drawing.replaceChildren(image);
      named = {title: image.querySelector('title').firstChild, desc: image.querySelector('desc').firstChild};
      group = image.querySelector('text').parentNode;
      elements.clear();
      for (const made of image.querySelectorAll('[id]')) elements.set(made.id, made);
    }
    function cell(tag, properties = {}) {
      const shown = document.createTextNode('');
      const heard = document.createTextNode('');
      return {
        element: element(tag, properties, element('span', {'aria-hidden': 'true'}, shown),
                         element('span', {class: 'spoken'}, heard)),
        shown, heard,
      };
    }
    // Rows, parts of the notes and their lines, made or taken away at the end to the number a View
    // gives; each is its elements and the text nodes that show its words.
    function count(list, wanted, make, container) {
      while (list.length < wanted) {
        const made = make();
        list.push(made);
        container.append(...made.elements);
      }
      while (list.length > wanted) for (const gone of list.pop().elements) gone.remove();
    }
    const rows = [];
    function row() {
      const item = cell('th', {scope: 'row'});
      const value = cell('td');
      const hint = cell('td');
      return {elements: [element('tr', {}, item.element, value.element, hint.element)], item, value, hint};
    }
    const parts = [];
    function part() {
      const heading = document.createTextNode('');
      const list = element('ul');
      return {elements: [element('h3', {}, heading), list], heading, list, lines: []};
    }
    function line() {
      const words = document.createTextNode('');
      return {elements: [element('li', {}, words)], words};
    }
    function drawn(changes) {
      if (changes.anew) return draw();
      if ('height' in changes) {
        image.setAttribute('height', changes.height);
        image.setAttribute('viewBox', `0 0 ${image.getAttribute('width')} ${changes.height}`);
      }
      if ('title' in changes) named.title.data = changes.title;
      if ('description' in changes) {
        named.desc.data = changes.description;
        image.setAttribute('aria-label', changes.description);
      }
      for (const [id, attributes] of Object.entries(changes.shapes || {})) {
        const shape = elements.get(id);
        for (const [name, value] of Object.entries(attributes)) shape.setAttribute(name, value);
      }
      // The notes may have taken more lines or fewer than before: texts are added or taken away at
      // the end, in the order of their ids.
      if ('textCount' in changes) {
        while (group.children.length > changes.textCount) {
          elements.delete(group.lastElementChild.id);
          group.lastElementChild.remove();
        }
      }
      for (const [id, attributes] of Object.entries(changes.texts || {})) {
        let target = elements.get(id);
        if (!target) {
          target = group.appendChild(document.createElementNS('http://www.w3.org/2000/svg', 'text'));
          target.id = id;
          target.append('');
          elements.set(id, target);
        }
        for (const [name, value] of Object.entries(attributes)) {
          if (name === 'text') target.firstChild.data = value;
          else if (value) target.setAttribute(name, value);
          else target.removeAttribute(name);
        }
      }
    }
    let fileName = '';
    return {
      show(changes) {
        if ('fileName' in changes) fileName = changes.fileName;
        if (changes.drawing) drawn(changes.drawing);
        if ('rowCount' in changes) count(rows, changes.rowCount, row, body);
        for (const [i, cells] of Object.entries(changes.table || {})) {
          const shown = rows[i];
          if ('item' in cells) shown.item.shown.data = cells.item;
          if ('spokenItem' in cells) shown.item.heard.data = cells.spokenItem;
          if ('value' in cells) shown.value.shown.data = cells.value;
          if ('spokenValue' in cells) shown.value.heard.data = cells.spokenValue;
          if ('hint' in cells) shown.hint.shown.data = cells.hint;
          if ('spokenHint' in cells) shown.hint.heard.data = cells.spokenHint;
        }
        if ('noteCount' in changes) count(parts, changes.noteCount, part, spokenNotes);
        for (const [i, note] of Object.entries(changes.notes || {})) {
          const shown = parts[i];
          if ('heading' in note) shown.heading.data = note.heading;
          if ('lineCount' in note) count(shown.lines, note.lineCount, line, shown.list);
          for (const [k, words] of Object.entries(note.lines || {})) shown.lines[k].words.data = words;
        }
      },
      get drawn() { return image !== null; },
      draw,
    };
  })();

  // The sheet follows every change while it is in sight; out of sight it waits, and is brought up
  // to date when it comes into sight and before it is printed or saved.
  let sheetInSight = false;
  let sheetStale = true;
  function catchUpSheet() {
    if (!sheetStale) return;
    if (!sheet.drawn) sheet.draw();
    show(json(core._pd_view(1)));
    sheetStale = false;
  }

  // What the page shows, by name: each result's text nodes, each box's place, and the words of
  // each box as the core last sent them.
  const resultsByKey = new Map(form.results.map((row, i) => [row.key, results[i]]));
  const boxesByKey = new Map([...form.inputs, ...form.sheetInputs].map((field, i) => [field.key, i]));
  const boxTexts = boxes.map(() => '');

  // The pause before the summary: one timer, which a key moves on rather than sets anew, so that
  // typing does not start and stop a timer at every key. Where it fires before the pause is over,
  // it waits for the rest.
  let pauseTimer = 0;
  let timerEnds = 0;
  let pauseEnds = null;
  function waitFor(ms) {
    timerEnds = performance.now() + ms;
    pauseTimer = setTimeout(pauseOver, ms);
  }
  function pauseOver() {
    pauseTimer = 0;
    if (pauseEnds === null) return;
    const left = pauseEnds - performance.now();
    if (left > 0) return waitFor(left);
    pauseEnds = null;
    show(json(core._pd_summary_due()));
  }
  // A pause from now: the timer is moved on where it runs; set anew only where it would end too late.
  function pauseFor(ms) {
    pauseEnds = performance.now() + ms;
    if (pauseTimer && timerEnds <= pauseEnds) return;
    clearTimeout(pauseTimer);
    waitFor(ms);
  }
  // The View of an event where it shows, which holds only what changed: the figures, the notes,
  // each box's value for assistive technology, the sheet where it is in sight, and what is to be
  // said, copied or timed now.
  function show(view) {
    for (const [key, changed] of Object.entries(view.results || {})) {
      const result = resultsByKey.get(key);
      if ('text' in changed) result.shown.data = changed.text;
      if ('hint' in changed) result.hint.data = changed.hint;
      if ('spoken' in changed) result.spoken.data = changed.spoken;
    }
    for (const [key, changed] of Object.entries(view.boxes || {})) {
      const i = boxesByKey.get(key);
      if ('text' in changed) boxTexts[i] = changed.text;
      if ('note' in changed) notes[i].data = changed.note;
      if ('value' in changed) boxes[i].setAttribute('aria-valuenow', String(changed.value));
      if ('spoken' in changed) boxes[i].setAttribute('aria-valuetext', changed.spoken);
    }
    if ('coax' in view) {
      coaxChoice.value = String(view.coax);
      const typed = view.coax === form.coaxes.length - 1;
      typedRows.forEach((row) => { row.hidden = !typed; });
    }
    if ('jacket' in view) jacketChoice.value = String(view.jacket);
    if (view.sheet) sheet.show(view.sheet);
    if (view.summary) {
      if (view.summary.timer === 'start') pauseFor(view.summary.pause);
      else pauseEnds = null;
    }
    if (view.copy) copy(view.copy, view.say);
    else if (view.say) say(view.say);
    if (view.showSheet) {
      document.getElementById('sheet-drawing').focus();
      document.getElementById('sheet').scrollIntoView();
    }
  }
  // An event that may change the sheet: with the sheet's changes where it is in sight, else the
  // sheet falls behind until it comes into sight.
  function changed(view) {
    if (!sheetInSight) sheetStale = true;
    show(view);
  }

  function read(box, i) {
    changed(json(core._pd_read(i, put(box.value), sheetInSight)));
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
      const steps = Object.hasOwn(form.steps, event.key) && form.steps[event.key];
      if (steps) {
        event.preventDefault();
        const stepped = text(core._pd_step(i, steps, sheetInSight));
        if (!stepped) return;
        // The figures first: a new text in the focused box is laid out at once, and the figures
        // with it, in one layout rather than two.
        changed(JSON.parse(stepped));
        write(box, boxTexts[i]);
        box.select();
      } else if (event.key === 'Enter') {
        changed(json(core._pd_enter(i, sheetInSight)));
        write(box, boxTexts[i]);
      }
    });
    box.addEventListener('blur', () => {
      changed(json(core._pd_leave(i, sheetInSight)));
      write(box, boxTexts[i]);
    });
  });

  coaxChoice.element.addEventListener('change', () => changed(json(core._pd_coax(Number(coaxChoice.value), sheetInSight))));
  jacketChoice.element.addEventListener('change',
    () => changed(json(core._pd_jacket(Number(jacketChoice.value), sheetInSight))));

  const command = (key) => show(json(core._pd_command(commands.get(key).number)));
  link.addEventListener('click', () => command('copy-address'));
  for (const key of ['copy-all', 'say']) document.getElementById(key).addEventListener('click', () => command(key));
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey && event.shiftKey) || event.altKey || event.metaKey) return;
    const key = event.key.toUpperCase();
    for (const [name, described] of commands) {
      if (described.letter && described.letter === key) {
        event.preventDefault();
        command(name);
      }
    }
  });

  new IntersectionObserver((entries) => {
    sheetInSight = entries.some((entry) => entry.isIntersecting);
    if (sheetInSight) catchUpSheet();
  }).observe(document.getElementById('sheet'));
  window.addEventListener('beforeprint', catchUpSheet);

  show(json(core._pd_start(...regionalFormat())));
  boxes.forEach((box, i) => write(box, boxTexts[i]));
  fit();
  catchUpSheet();
  window.addEventListener('languagechange', () => {
    const view = json(core._pd_format(...regionalFormat(), sheetInSight));
    fit();
    changed(view);
  });

  // Installed from a web host, the page works without a network afterwards.
  if (document.querySelector('link[rel=manifest]') && 'serviceWorker' in navigator)
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
})();
