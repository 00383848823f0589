// The page's clipboard for the game (platform/web/web_clipboard.h): copy and paste through the
// browser's clipboard, and, where the browser refuses (no permission, no secure origin, no
// clipboard at all), a field on the page with the line to copy by hand, or one to paste it in.
'use strict';
(function () {
  const texts = {
    en: {copy: 'The browser would not copy it. Copy this line by hand to keep your progress:',
         paste: 'The browser would not hand over its clipboard. Paste the line of your progress here:',
         copyButton: 'Copy', copied: 'Copied', close: 'Close', pasteButton: 'Import',
         cancel: 'Cancel'},
    pl: {copy: 'Przeglądarka nie skopiowała wiersza. Skopiuj go stąd, aby zachować postępy:',
         paste: 'Przeglądarka nie udostępniła schowka. Wklej tutaj wiersz z postępami:',
         copyButton: 'Kopiuj', copied: 'Skopiowano', close: 'Zamknij', pasteButton: 'Wczytaj',
         cancel: 'Anuluj'},
  };
  const said = () => texts[document.documentElement.lang] || texts.en;

  // One field at a time; a new one takes the place of the last (whose paste gives nothing).
  let open = null;
  function field(line) {
    if (open) open.close(null);
    const words = said();
    const box = document.createElement('div');
    box.id = 'clipboard-field';
    box.setAttribute('role', 'dialog');
    const note = document.createElement('p');
    note.textContent = line === undefined ? words.paste : words.copy;
    const area = document.createElement('textarea');
    area.spellcheck = false;
    area.rows = 4;
    const buttons = document.createElement('div');
    const button = (label, act) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.addEventListener('click', act);
      buttons.appendChild(b);
      return b;
    };
    box.append(note, area, buttons);
    return new Promise((resolve) => {
      open = {
        close: (answer) => {
          box.remove();
          open = null;
          resolve(answer);
        },
      };
      if (line === undefined) {
        button(words.pasteButton, () => open.close(area.value.trim() || null)).className = 'main';
        button(words.cancel, () => open.close(null));
      } else {
        area.value = line;
        area.readOnly = true;
        const copy = button(words.copyButton, () => {
          area.select();
          // A press is a gesture, which some browsers want before they copy.
          const done = () => { copy.textContent = words.copied; };
          const byHand = () => { if (document.execCommand('copy')) done(); };
          if (navigator.clipboard && navigator.clipboard.writeText)
            navigator.clipboard.writeText(line).then(done, byHand);
          else byHand();
        });
        copy.className = 'main';
        button(words.close, () => open.close(null));
      }
      document.body.appendChild(box);
      area.focus();
      if (line !== undefined) area.select();
    });
  }

  window.zumblyClipboard = {
    copy(line) {
      if (!navigator.clipboard || !navigator.clipboard.writeText) return void field(line);
      navigator.clipboard.writeText(line).catch(() => field(line));
    },
    // The clipboard's text, null when it holds none or the player pasted none.
    paste() {
      if (!navigator.clipboard || !navigator.clipboard.readText) return field();
      return navigator.clipboard.readText().then((text) => text || null, () => field());
    },
  };
})();
