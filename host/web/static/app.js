'use strict';
// The browser side of the host: keeps the nodes the server sends (only what changed since the
// version the page holds), draws the screens from them and posts the user's actions.
(function () {
  const token = document.querySelector('meta[name=vx-token]').content;
  const area = document.getElementById('area');
  const camadas = document.getElementById('camadas');
  const janelasEl = document.getElementById('janelas');
  const barrasEl = document.getElementById('barras');
  const ocupadoEl = document.getElementById('ocupado');
  const BOTOES = {mbYes: 'Sim', mbNo: 'Não', mbOK: 'OK', mbCancel: 'Cancelar', mbAbort: 'Anular', mbRetry: 'Repetir',
    mbIgnore: 'Ignorar', mbAll: 'Todos', mbNoToAll: 'Não para todos', mbYesToAll: 'Sim para todos', mbHelp: 'Ajuda', mbClose: 'Fechar'};
  const TECLAS = {Tab: 9, Enter: 13, Escape: 27, F1: 112, F2: 113, F3: 114, F4: 115, F5: 116, F6: 117, F7: 118, F8: 119,
    F9: 120, F10: 121, F11: 122, F12: 123, ArrowUp: 38, ArrowDown: 40, PageUp: 33, PageDown: 34, Insert: 45, Delete: 46};
  // Node fields a control can take without being drawn again (the focus and the caret stay).
  const NO_LUGAR = {
    edit: ['texto', 'habilitado', 'somenteLeitura', 'preenchido', 'dica'],
    memo: ['texto', 'habilitado', 'somenteLeitura', 'dica'],
    check: ['marcado', 'estado', 'habilitado', 'texto', 'dica'],
    radio: ['marcado', 'habilitado', 'texto', 'dica'],
    rotulo: ['texto', 'dica'],
    botao: ['texto', 'habilitado', 'dica', 'abaixado'],
    form: ['controleAtivo', 'titulo', 'texto', 'tabs'],
  };
  const GEOMETRIA = ['visivel', 'align', 'esq', 'topo', 'larg', 'alt', 'tipo'];

  let versao = 0, geral = null, barras = [], fila = Promise.resolve();
  const nos = new Map();       // id -> node
  const elems = new Map();     // id -> element drawn
  const pais = new Map();      // id -> parent id
  const pendentes = new Map(); // texts typed and not yet sent
  let telaDesenhada, modaisDesenhados = '', dialogoDesenhado = null, menuCarregado = false;
  let menuDesenhado = null, posMenu = {x: 0, y: 0};
  let focoServidor = null, desenhando = false, timers = new Map(), esperaOcupado = null;

  // ---------------------------------------------------------------- talking to the server
  // One call at a time; each says which version of the state the page holds.
  // corpo: an object sent as JSON, or (with its own headers) a file sent as it is.
  // Resolves to whether the server took the call.
  // Texts sent and not answered yet, by control: an answer to an earlier call never puts an older
  // text back into the edit the user is typing in.
  const emVoo = new Map();
  let abertas = 0;  // calls made and not answered: an answer with others behind it is not the last word
  function chamada(url, corpo, cabecalhos, textos) {
    const ids = textos || [];
    ids.forEach(function (id) { emVoo.set(id, (emVoo.get(id) || 0) + 1); });
    abertas++;
    let soltos = false;
    const solta = function () {
      if (soltos) return;
      soltos = true;
      abertas--;
      ids.forEach(function (id) { const n = (emVoo.get(id) || 0) - 1; if (n > 0) emVoo.set(id, n); else emVoo.delete(id); });
    };
    fila = fila.then(async function () {
      clearTimeout(esperaOcupado);
      esperaOcupado = setTimeout(function () { ocupadoEl.hidden = false; }, 300);
      const cab = {'X-VX-Versao': String(versao)};
      const opcoes = corpo === undefined ? {cache: 'no-store', headers: cab} : cabecalhos ?
        {method: 'POST', headers: Object.assign(cab, cabecalhos, {'X-VX-Token': token}), body: corpo} :
        {method: 'POST', headers: Object.assign(cab, {'Content-Type': 'application/json', 'X-VX-Token': token}), body: JSON.stringify(corpo)};
      const r = await fetch(url, opcoes);
      solta();
      clearTimeout(esperaOcupado);
      if (r.status === 401) { location.href = '/'; return false; }
      const j = await r.json();
      if (j.erro) { mostraErro(j.erro); return false; }
      if (j.estado) aplica(j.estado);
      ocupadoEl.hidden = !j.ocupada;
      ocupadoEl.textContent = 'Processando...';
      if (j.ocupada) setTimeout(function () { chamada('/api/estado'); }, 400);
      return true;
    }).catch(function () { solta(); clearTimeout(esperaOcupado); ocupadoEl.hidden = false; ocupadoEl.textContent = 'Servidor indisponível.'; return false; });
    return fila;
  }
  // Text typed and not yet sent goes first, in the same call.
  function envia(ev) {
    const lista = Array.from(pendentes.values());
    pendentes.clear();
    if (ev) lista.push(ev);
    if (lista.length) {
      return chamada('/api/evento', {eventos: lista}, undefined,
        lista.filter(function (x) { return x.tipo === 'texto'; }).map(function (x) { return x.alvo; }));
    }
    return fila;
  }
  function texto(id, valor) { pendentes.set(id, {tipo: 'texto', alvo: id, valor: valor}); }
  window.vxEnvia = envia;

  function mostraErro(t) {
    desenhaDialogo({titulo: 'Quelvo ERP', texto: t, icone: 'mtError', botoes: ['mbOK'], padrao: 'mbOK', local: true});
  }

  // ---------------------------------------------------------------- the state
  function aplica(e) {
    if (e.completo) { nos.clear(); elems.clear(); pais.clear(); telaDesenhada = undefined; modaisDesenhados = ''; }
    (e.removidos || []).forEach(function (id) { nos.delete(id); elems.delete(id); pais.delete(id); });
    const mudados = [];
    Object.keys(e.nos || {}).forEach(function (id) {
      const n = e.nos[id];
      nos.set(id, n);
      (n.filhos || []).forEach(function (f) { pais.set(f, id); });
      mudados.push(id);
    });
    if (e.geral) geral = e.geral;
    if (e.barras) { barras = e.barras; desenhaBarras(); }
    versao = e.v;
    if (!geral) return;
    desenhando = true;
    try { desenha(mudados, !!e.geral); } finally { desenhando = false; }
  }

  // ---------------------------------------------------------------- drawing helpers
  function el(tag, cls, txt) { const e = document.createElement(tag); if (cls) e.className = cls; if (txt !== undefined) e.textContent = txt; return e; }
  // "&Incluir": the caption with its accelerator letter underlined; returns the letter.
  function legenda(e, s) {
    s = s || ''; let tecla = null, i = 0;
    e.replaceChildren();
    while (i < s.length) {
      if (s[i] === '&' && i + 1 < s.length) {
        if (s[i + 1] === '&') { e.append('&'); i += 2; continue; }
        if (!tecla) { tecla = s[i + 1]; e.append(el('span', 'u', s[i + 1])); i += 2; continue; }
      }
      e.append(s[i]); i++;
    }
    return tecla;
  }
  function acelerador(s) { const m = /&([^&])/.exec((s || '').replace(/&&/g, '')); return m ? m[1].toLowerCase() : null; }

  // A double click is told from two clicks on the same control (and the same row or cell) by the
  // control's id, since the first click may redraw the element before the second lands: the browser's
  // click count says so, or the clicks came within a short time.
  let ultimoClique = {id: null, chave: null, t: 0};
  function segundoClique(id, chave, k) {
    const agora = Date.now(), u = ultimoClique;
    const duplo = u.id === id && u.chave === chave && ((k && k.detail >= 2) || agora - u.t < 500);
    ultimoClique = duplo ? {id: null, chave: null, t: 0} : {id: id, chave: chave, t: agora};
    return duplo;
  }

  function marca(e, n) {
    e.id = 'vx-' + n.id; e.dataset.vxId = n.id; e.dataset.vxNome = n.nome || ''; e.dataset.vxClasse = n.classe || '';
    if (n.dica) e.title = n.dica;
    if (n.habilitado === false && 'disabled' in e) e.disabled = true;
    if (n.menu)
      e.addEventListener('contextmenu', function (k) {
        if (k.target.closest('[data-vx-id]') !== e && !k.target.closest('td, th')) return;
        k.preventDefault();
        posMenu = {x: k.clientX, y: k.clientY};
        const cel = k.target.closest('[data-coluna]'), ev = {tipo: 'contexto', alvo: n.id};
        if (cel) ev.coluna = +cel.dataset.coluna;
        envia(ev);
      });
    if (n.duplo && n.tipo !== 'gradeDados' && n.tipo !== 'gradeTexto')
      e.addEventListener('click', function (k) {
        if (k.target.closest('[data-vx-id]') === e && segundoClique(n.id, '', k)) envia({tipo: 'duplo', alvo: n.id});
      });
    e.vxNo = n;
    elems.set(n.id, e);
    return e;
  }

  // Keys that belong to the screen go to the server: Tab and Shift+Tab move the focus as the form
  // orders it, Enter and Esc reach the default and cancel buttons, F-keys the screen's handlers.
  function teclas(e, n, alvo) {
    e.addEventListener('focus', function () {
      if (!desenhando && focoServidor !== n.id) { focoServidor = n.id; envia({tipo: 'foco', alvo: n.id}); }
    });
    e.addEventListener('keydown', function (k) {
      if (k.altKey && k.key.length === 1) return;  // accelerators: see the page's handler
      const t = TECLAS[k.key];
      if (!t) return;
      if (k.key === 'Enter' && n.tipo === 'memo') return;
      if ((k.key === 'ArrowUp' || k.key === 'ArrowDown' || k.key === 'PageUp' || k.key === 'PageDown') &&
          n.tipo !== 'gradeDados' && n.tipo !== 'gradeTexto' && n.tipo !== 'arvore') return;
      if ((k.key === 'Delete' || k.key === 'Insert') && n.tipo !== 'gradeDados' && n.tipo !== 'gradeTexto') return;
      k.preventDefault();
      if (alvo && alvo.value !== undefined && (n.tipo === 'edit' || n.tipo === 'memo' || n.tipo === 'combo') &&
          alvo.value !== (n.texto || '')) texto(n.id, alvo.value);
      // Tab and Shift+Tab move the focus here at once, in the form's order, so that what is typed next
      // goes to the new control; the server moves its own focus by the same order.
      if (k.key === 'Tab' && !k.ctrlKey && !k.altKey) focaProximo(n.id, !k.shiftKey);
      envia({tipo: 'tecla', alvo: n.id, tecla: t, shift: k.shiftKey, ctrl: k.ctrlKey, alt: k.altKey});
    });
  }

  // The form (screen or modal) a control is on, from the nodes' parents.
  function formDe(id) {
    let f = id;
    while (f && nos.get(f) && nos.get(f).tipo !== 'form') f = pais.get(f);
    return f && nos.get(f) ? nos.get(f) : null;
  }
  // The element of a control that takes the focus.
  function focavel(id) {
    let e = document.getElementById('vx-' + id);
    if (e && !e.matches('input, select, textarea, button, [tabindex]')) e = e.querySelector('input, select, textarea, button') || null;
    return e && e.isConnected && !e.disabled && e.getClientRects().length ? e : null;
  }
  function focaProximo(id, frente) {
    const f = formDe(id);
    const lista = f && f.tabs;
    if (!lista || !lista.length) return;
    const i = lista.indexOf(id), n = lista.length;
    for (let passo = 1; passo <= n; passo++) {
      const j = i < 0 ? (frente ? passo - 1 : n - passo) : (i + (frente ? passo : n - passo)) % n;
      const e = focavel(lista[j]);
      if (!e) continue;
      focoServidor = lista[j];
      e.focus();
      if (e.select && e.type === 'text' && !e.classList.contains('mascarado')) e.select();
      return;
    }
  }

  // ---------------------------------------------------------------- masked edits
  // An edit mask as the desktop writes it, "mask;save literals;blank" ("99.999.999/9999-99;1;_"):
  // each position a literal or an input character.
  function mascara(m) {
    const pos = []; let i = 0, caixa = 0;
    for (; i < m.length; i++) {
      const c = m[i];
      if (c === ';') break;
      if (c === '\\' && i + 1 < m.length) { pos.push({lit: true, c: m[++i]}); continue; }
      if (c === '!') continue;
      if (c === '<' && m[i + 1] === '>') { caixa = 0; i++; continue; }
      if (c === '>') { caixa = 1; continue; }
      if (c === '<') { caixa = 2; continue; }
      if ('09#LlAaCc'.indexOf(c) >= 0) pos.push({lit: false, c: c, caixa: caixa});
      else if (c === '_') pos.push({lit: true, c: ' '});
      else pos.push({lit: true, c: c});
    }
    let branco = '_';
    const partes = m.slice(i).split(';');
    if (partes.length > 2 && partes[2].length) branco = partes[2][0];
    return {pos: pos, branco: branco};
  }
  function aceita(p, c) {
    switch (p.c) {
      case '0': case '9': return /[0-9]/.test(c);
      case '#': return /[0-9+-]/.test(c);
      case 'L': case 'l': return /\p{L}/u.test(c);
      case 'A': case 'a': return /[\p{L}0-9]/u.test(c);
      default: return c >= ' ';
    }
  }
  // The text as the mask shows it: literals in place, blanks where nothing was typed.
  function normaliza(m, v) {
    const out = []; let k = 0;
    m.pos.forEach(function (p) {
      if (p.lit) { out.push(p.c); if (v[k] === p.c) k++; return; }
      const c = k < v.length ? v[k++] : m.branco;
      out.push(c === ' ' || c === m.branco || !aceita(p, c) ? m.branco : c);
    });
    return out.join('');
  }
  // Typing into a masked edit as a desktop masked edit does: characters fill the input positions
  // from the left (a blank edit starts at its first position), literals are skipped, Backspace and
  // Delete blank a position.
  function mascarado(e, n) {
    const m = mascara(n.mascara);
    e.classList.add('mascarado');
    e.vxMascara = m;
    e.value = normaliza(m, n.texto || '');
    e.maxLength = m.pos.length;
    const entrada = function (i) { return i >= 0 && i < m.pos.length && !m.pos[i].lit; };
    const proxima = function (i) { while (i < m.pos.length && m.pos[i].lit) i++; return i; };
    // The caret never stands past a run of blanks: typing goes to the first blank position before it.
    const lugar = function (v, i) {
      let j = i;
      while (j > 0 && (m.pos[j - 1].lit || v[j - 1] === m.branco)) j--;
      return Math.min(i, proxima(j));
    };
    const poe = function (v, caret) { e.value = v; e.setSelectionRange(caret, caret); texto(n.id, v); };
    const digita = function (chars) {
      const v = e.value.split(''), a = e.selectionStart, b = e.selectionEnd;
      if (b > a) for (let i = a; i < b; i++) if (entrada(i)) v[i] = m.branco;
      let i = b > a ? a : lugar(v, a);
      for (const c of chars) {
        if (i < m.pos.length && m.pos[i].lit && m.pos[i].c === c) { i++; continue; }
        i = proxima(i);
        if (i >= m.pos.length) break;
        if (!aceita(m.pos[i], c)) continue;
        const p = m.pos[i];
        v[i] = p.caixa === 1 ? c.toUpperCase() : p.caixa === 2 ? c.toLowerCase() : c;
        i = proxima(i + 1);
      }
      poe(v.join(''), Math.min(i, m.pos.length));
    };
    e.addEventListener('keydown', function (k) {
      if (e.readOnly || k.ctrlKey || k.metaKey || k.altKey) return;
      if (k.key.length === 1) { k.preventDefault(); digita([k.key]); return; }
      if (k.key !== 'Backspace' && k.key !== 'Delete') return;
      k.preventDefault();
      const v = e.value.split(''); let a = e.selectionStart, b = e.selectionEnd;
      if (b === a) {
        if (k.key === 'Backspace') { do { a--; } while (a >= 0 && !entrada(a)); if (a < 0) return; b = a + 1; }
        else { a = proxima(a); b = a + 1; }
      }
      for (let i = a; i < b && i < v.length; i++) if (entrada(i)) v[i] = m.branco;
      poe(v.join(''), Math.max(0, a));
    });
    e.addEventListener('paste', function (k) {
      if (e.readOnly) return;
      k.preventDefault();
      digita(Array.from(k.clipboardData.getData('text')));
    });
    const inicio = function () {
      setTimeout(function () {
        if (e.readOnly || document.activeElement !== e || e.selectionStart !== e.selectionEnd) return;
        const i = lugar(e.value.split(''), e.selectionStart);
        e.setSelectionRange(i, i);
      }, 0);
    };
    e.addEventListener('focus', inicio);
    e.addEventListener('mouseup', inicio);
    // No change event follows text set by hand: leaving the edit sends it.
    e.addEventListener('blur', function () { if (pendentes.has(n.id)) envia(); });
  }

  // ---------------------------------------------------------------- layout
  // Aligned children stack as the form lays them out (top, bottom, left, right, then the client
  // area); the others sit where the layout puts them, relative to their parent.
  function dispor(recip, n) {
    const filhos = (n.filhos || []).map(function (id) { return nos.get(id); }).filter(Boolean);
    const col = el('div', 'col'), meio = el('div', 'linha'), centro = el('div', 'centro');
    const baixo = [], esq = [], dir = [];
    let altura = 0, largura = 0, temAlinhado = false;
    // Controls a layout left without a place (all at the origin) flow one after the other.
    const semLugar = filhos.filter(function (f) { return f.visivel && semPosicao(f); });
    const fluxo = semLugar.length > 1 ? el('div', 'fluxo') : null;
    filhos.forEach(function (f) {
      if (!f.visivel || f.tipo === 'abasJanelas') return;
      const e = constroi(f.id);
      if (!e) return;
      posiciona(e, f);
      if (fluxo && semPosicao(f)) {
        e.classList.remove('abs'); e.classList.add('no-fluxo'); e.style.left = e.style.top = '';
        if (e.style.width) { e.style.minWidth = e.style.width; e.style.width = ''; }
        if (f.tipo === 'paginas' || f.tipo === 'gradeDados' || f.tipo === 'gradeTexto') e.style.height = Math.max(f.alt || 0, 160) + 'px';
        fluxo.append(e);
        return;
      }
      switch (f.align) {
        case 'alTop': col.append(e); temAlinhado = true; break;
        case 'alBottom': baixo.push(e); temAlinhado = true; break;
        case 'alLeft': esq.push(e); temAlinhado = true; break;
        case 'alRight': dir.unshift(e); temAlinhado = true; break;
        case 'alClient': centro.append(e); temAlinhado = true; break;
        default:
          recip.append(e);
          altura = Math.max(altura, f.topo + Math.max(f.alt || 0, 20));
          largura = Math.max(largura, f.esq + (f.larg || 0));
      }
    });
    if (fluxo) recip.append(fluxo);
    if (temAlinhado) {
      esq.forEach(function (e) { meio.append(e); }); meio.append(centro); dir.forEach(function (e) { meio.append(e); });
      col.append(meio); baixo.forEach(function (e) { col.append(e); });
      recip.prepend(col);
    }
    if (n.rolar) return;  // a scrolling box keeps its size and scrolls its content
    if (altura) recip.style.minHeight = Math.max(altura + 4, parseInt(recip.style.minHeight || '0', 10)) + 'px';
    if (largura) recip.style.minWidth = Math.max(largura + 4, parseInt(recip.style.minWidth || '0', 10)) + 'px';
  }

  function semPosicao(f) {
    return (f.align === 'alNone' || f.align === 'alCustom') && !f.esq && !f.topo && f.tipo !== 'abasJanelas';
  }

  function posiciona(e, f) {
    e.classList.remove('abs', 'preenche', 'alinhado');
    e.style.left = e.style.top = e.style.width = e.style.height = '';
    switch (f.align) {
      case 'alTop': case 'alBottom':
        e.classList.add('alinhado'); if (f.alt > 0) e.style.height = f.alt + 'px'; break;
      case 'alLeft': case 'alRight':
        e.classList.add('alinhado'); if (f.larg > 0) e.style.width = f.larg + 'px'; break;
      case 'alClient': e.classList.add('preenche'); break;
      default:
        e.classList.add('abs');
        e.style.left = (f.esq || 0) + 'px'; e.style.top = (f.topo || 0) + 'px';
        if (f.larg > 0 && f.tipo !== 'rotulo') e.style.width = f.larg + 'px';
        if (f.alt > 0 && f.tipo !== 'rotulo' && f.tipo !== 'check' && f.tipo !== 'radio') e.style.height = f.alt + 'px';
        if (f.tipo === 'rotulo' && f.alinhamento && f.larg > 0) e.style.width = f.larg + 'px';
    }
  }

  // ---------------------------------------------------------------- controls
  function constroi(id) {
    const n = nos.get(id);
    if (!n) return null;
    if (!n.visivel) return marca(el('span', 'oculto'), n);
    let e;
    switch (n.tipo) {
      case 'edit': case 'memo': {
        e = el(n.tipo === 'memo' ? 'textarea' : 'input', 'edit');
        if (n.tipo === 'edit') e.type = n.senha ? 'password' : 'text';
        e.value = n.texto || ''; e.readOnly = !!n.somenteLeitura; if (n.maxLen > 0) e.maxLength = n.maxLen;
        if (n.senha) e.autocomplete = 'new-password'; else e.autocomplete = 'off';
        if (n.mascara && n.tipo === 'edit' && !n.senha) mascarado(e, n);
        e.addEventListener('input', function () { texto(n.id, e.value); });
        e.addEventListener('change', function () { texto(n.id, e.value); envia(); });
        if (n.rico) {
          // A rich-text editor: its formatting bar acts on the selection, so the server is told of it.
          let ultima = '';
          const selecao = function () {
            const s = e.selectionStart + ':' + e.selectionEnd;
            if (s === ultima || desenhando) return;
            ultima = s;
            if (e.value !== (n.texto || '')) texto(n.id, e.value);
            envia({tipo: 'selecao', alvo: n.id, inicio: e.selectionStart, tamanho: e.selectionEnd - e.selectionStart});
          };
          e.addEventListener('mouseup', selecao);
          e.addEventListener('keyup', function (k) { if (k.shiftKey || k.key.startsWith('Arrow')) selecao(); });
        }
        teclas(e, n, e); break;
      }
      case 'combo': {
        if (n.somenteLista) {
          e = el('select', 'combo');
          n.itens.forEach(function (s, i) { const o = el('option', null, s); o.value = i; e.append(o); });
          e.value = n.indice; if (n.indice < 0) e.selectedIndex = -1;
          e.addEventListener('change', function () { envia({tipo: 'item', alvo: n.id, indice: +e.value}); });
          teclas(e, n); break;
        }
        const w = el('span', 'combo-caixa'), c = el('input', 'combo'), dl = el('datalist');
        c.value = n.texto || ''; dl.id = 'dl-' + n.id; c.setAttribute('list', dl.id); c.autocomplete = 'off';
        n.itens.forEach(function (s) { dl.append(el('option', null, s)); });
        c.addEventListener('change', function () {
          const i = n.itens.indexOf(c.value);
          if (i >= 0) envia({tipo: 'item', alvo: n.id, indice: i}); else { texto(n.id, c.value); envia(); }
        });
        teclas(c, n, c); w.append(c, dl);
        marca(w, n); c.id = 'vx-' + n.id + '-c'; c.disabled = n.habilitado === false; return w;
      }
      case 'lista': {
        e = el('select', 'lista'); e.size = Math.max(2, Math.min(12, n.itens.length));
        n.itens.forEach(function (s, i) { const o = el('option', null, s); o.value = i; e.append(o); });
        e.value = n.indice; e.addEventListener('change', function () { envia({tipo: 'item', alvo: n.id, indice: +e.value}); });
        teclas(e, n); break;
      }
      case 'radiogrupo': {
        e = el('div', 'grupo'); const lg = el('span', 'legenda'); legenda(lg, n.texto); if (n.texto) e.append(lg);
        const itens = el('div', 'itens'); itens.style.gridTemplateColumns = 'repeat(' + Math.max(1, n.colunas || 1) + ', 1fr)';
        n.itens.forEach(function (s, i) {
          const l = el('label', 'opcao'), r = el('input'); r.type = 'radio'; r.name = 'rg-' + n.id; r.checked = i === n.indice;
          r.disabled = !n.habilitado; r.addEventListener('click', function () { envia({tipo: 'item', alvo: n.id, indice: i}); });
          l.append(r, el('span', null, s)); itens.append(l);
        });
        e.append(itens); break;
      }
      case 'check': case 'radio': {
        e = el('label', 'marca ' + n.tipo); const c = el('input'), t = el('span', 'texto');
        c.type = n.tipo === 'check' ? 'checkbox' : 'radio'; c.checked = !!n.marcado; c.indeterminate = n.estado === 2;
        c.disabled = !n.habilitado;
        c.addEventListener('click', function (k) { k.preventDefault(); envia({tipo: 'clique', alvo: n.id}); });
        teclas(c, n); const tecla = legenda(t, n.texto); e.append(c, t); e.dataset.tecla = tecla ? tecla.toLowerCase() : '';
        marca(e, n); c.id = 'vx-' + n.id + '-c'; return e;
      }
      case 'botao': {
        e = el('button', 'botao' + (n.padrao ? ' padrao' : '') + (n.abaixado ? ' abaixado' : '') + (n.compacto ? ' compacto' : '')); e.type = 'button';
        preencheBotao(e, n);
        e.addEventListener('click', function () { envia({tipo: 'clique', alvo: n.id}); });
        teclas(e, n); break;
      }
      case 'rotulo': {
        e = el('span', 'rotulo' + (n.alinhamento === 1 ? ' direita' : n.alinhamento === 2 ? ' centro' : ''));
        const tecla = legenda(e, n.texto);
        if (n.rotuloDe) {
          e.dataset.rotuloDe = n.rotuloDe; e.dataset.tecla = tecla ? tecla.toLowerCase() : '';
          e.addEventListener('click', function () { envia({tipo: 'foco', alvo: n.rotuloDe}); });
        }
        break;
      }
      case 'imagem':
        if (!n.src && n.clique) {
          // A picture that acts and has nothing to show: a small button with the words of its hint.
          e = el('button', 'botao compacto', n.dica || '…'); e.type = 'button';
          e.addEventListener('click', function () { envia({tipo: 'clique', alvo: n.id}); });
          break;
        }
        e = el('div', n.rolar ? 'imagem rolar' : 'imagem');
        if (n.clique) e.addEventListener('click', function () { envia({tipo: 'clique', alvo: n.id}); });
        if (n.src) { const i = el('img'); i.src = n.src; i.alt = ''; if (n.esticar) i.className = 'esticada'; e.append(i); } break;
      case 'gradeDados': case 'gradeTexto': e = el('div', 'grade-ctl'); e.tabIndex = 0; grade(n, e); teclas(e, n); break;
      case 'arvore': {
        e = el('div', 'arvore'); e.tabIndex = 0; e.setAttribute('role', 'tree');
        n.nos.forEach(function (no) {
          const d = el('div', 'no' + (no.sel ? ' sel' : '')); d.setAttribute('role', 'treeitem'); d.style.paddingLeft = (4 + 16 * no.nivel) + 'px';
          const b = el('span', 'botao-no', no.filhos ? (no.aberto ? '▾' : '▸') : '');
          if (no.filhos) b.addEventListener('click', function (k) { k.stopPropagation(); envia({tipo: 'expandir', alvo: n.id, indice: no.indice}); });
          d.append(b, el('span', null, no.texto));
          d.addEventListener('click', function () { envia({tipo: 'item', alvo: n.id, indice: no.indice}); });
          e.append(d);
        });
        teclas(e, n); break;
      }
      case 'paginas': {
        e = el('div', 'paginas'); const cab = el('div', 'abas-pag'); cab.setAttribute('role', 'tablist'); let ativa = null;
        n.abas.forEach(function (a) {
          const b = el('button', a.ativa ? 'ativa' : ''); b.type = 'button'; b.setAttribute('role', 'tab');
          const tecla = legenda(b, a.titulo); b.dataset.vxAba = a.indice; b.dataset.tecla = tecla ? tecla.toLowerCase() : '';
          b.addEventListener('click', function () { if (!a.ativa) envia({tipo: 'aba', alvo: n.id, indice: a.indice}); });
          cab.append(b); if (a.ativa) ativa = a.id;
        });
        e.addEventListener('auxclick', function (k) { if (k.button === 1) envia({tipo: 'meio', alvo: n.id}); });
        const cont = el('div', 'conteudo-pag');
        if (ativa) { const pg = constroi(ativa); if (pg) { pg.classList.add('preenche'); cont.append(pg); } }
        e.append(cab, cont); return marca(e, n);
      }
      case 'grupo': { e = el('div', 'grupo'); const lg = el('span', 'legenda'); legenda(lg, n.texto); if (n.texto) e.append(lg); dispor(e, n); break; }
      case 'abasJanelas': return marca(el('span', 'oculto'), n);
      case 'faixa': {
        e = el('input', 'faixa'); e.type = 'range'; e.min = n.min; e.max = n.max; e.value = n.posicao; e.disabled = n.habilitado === false;
        e.addEventListener('change', function () { envia({tipo: 'posicao', alvo: n.id, valor: +e.value}); });
        break;
      }
      case 'progresso': e = el('progress', 'progresso'); e.max = Math.max(1, n.max - n.min); e.value = n.posicao - n.min; break;
      case 'barraStatus': {
        e = el('div', 'barra-status');
        n.paineis.forEach(function (p) { const s = el('span', null, p.texto); if (p.larg > 0) s.style.width = p.larg + 'px'; else s.style.flex = '1'; e.append(s); });
        break;
      }
      case 'painel': case 'pagina': case 'form': {
        e = el('div', n.tipo === 'form' ? 'form' : ('painel' + (n.classe === 'TPanel' ? ' borda' : '') + (n.rolar ? ' rolar' : '')));
        if (n.classe === 'TPanel' && n.texto) e.append(el('span', 'legenda-painel', n.texto.replace(/&(.)/g, '$1')));
        dispor(e, n); break;
      }
      default: e = el('span', 'outro', n.texto || '');
    }
    return marca(e, n);
  }

  function preencheBotao(e, n) {
    e.replaceChildren();
    if (n.glifo) { const i = el('img', 'glifo'); i.src = n.glifo; i.alt = ''; e.append(i); }
    const t = el('span', 'texto'); const tecla = legenda(t, n.texto);
    if (t.textContent) e.append(t);
    e.dataset.tecla = tecla ? tecla.toLowerCase() : '';
    e.disabled = n.habilitado === false;
    e.classList.toggle('abaixado', !!n.abaixado);
    e.title = n.dica || '';
  }

  function grade(n, e) {
    const caixa = el('div', 'grade-caixa'), t = el('table', 'grade'), cab = el('tr');
    if (n.tipo === 'gradeDados') {
      n.colunas.forEach(function (c) {
        const th = el('th', null, c.titulo); if (c.largura > 0) th.style.minWidth = c.largura + 'px';
        th.dataset.coluna = c.indice;
        th.addEventListener('click', function () { envia({tipo: 'titulo', alvo: n.id, coluna: c.indice}); });
        cab.append(th);
      });
      t.append(cab);
      n.linhas.forEach(function (l, i) {
        const tr = el('tr'), rec = n.inicio + i;
        if (rec === n.atual) tr.className = 'atual';
        if (n.negrito && n.negrito[i]) tr.classList.add('negrito');
        l.forEach(function (v, c) {
          const marca = n.colunas[c].marca, td = el('td', null, marca === undefined ? v : (v === marca ? '☑' : '☐'));
          td.dataset.coluna = n.colunas[c].indice;
          if (marca !== undefined) td.className = 'marca';
          else if (n.colunas[c].alinhamento === 1) td.className = 'num';
          td.addEventListener('click', function (k) {
            if (n.duplo && segundoClique(n.id, rec, k)) envia({tipo: 'duplo', alvo: n.id});
            else envia({tipo: 'celula', alvo: n.id, coluna: n.colunas[c].indice, linha: rec});
          });
          tr.append(td);
        });
        t.append(tr);
      });
      if (!n.linhas.length) { const tr = el('tr', 'vazia'), td = el('td', null, 'Nenhum registro.'); td.colSpan = Math.max(1, n.colunas.length); tr.append(td); t.append(tr); }
    } else {
      // How the screen draws some cells: colours, bold, the mark of the sorted column.
      const estilos = new Map();
      (n.estilos || []).forEach(function (x) { estilos.set(x[0] + ',' + x[1], x[2]); });
      const celula = function (tag, v, lin, c) {
        const td = el(tag, null, v), x = estilos.get(lin + ',' + c);
        td.dataset.coluna = c; td.dataset.linha = lin;
        if (x) {
          if (x.cor) td.style.background = x.cor;
          if (x.corTexto) td.style.color = x.corTexto;
          if (x.negrito) td.style.fontWeight = 'bold';
          if (x.ordem) td.append(el('span', 'marca-ordem', '▲'));
        }
        td.addEventListener('click', function (k) {
          if (k.target.closest('input')) return;
          if (n.duplo && segundoClique(n.id, lin + ',' + c, k)) envia({tipo: 'duplo', alvo: n.id});
          else envia({tipo: 'celula', alvo: n.id, coluna: c, linha: lin});
        });
        return td;
      };
      n.cabecalho.forEach(function (l, lin) {
        const tr = el('tr');
        l.forEach(function (v, c) { const th = celula('th', v, lin, c); if (n.larguras[c] > 0) th.style.minWidth = n.larguras[c] + 'px'; tr.append(th); });
        t.append(tr);
      });
      n.linhas.forEach(function (l, i) {
        const tr = el('tr'), lin = n.fixasLinhas + n.inicio - 1 + i;
        if (lin === n.linha) tr.className = 'atual';
        l.forEach(function (v, c) {
          const fixa = c < n.fixasColunas, atual = lin === n.linha && c === n.coluna;
          const td = celula(fixa ? 'th' : 'td', atual && n.editavel && n.habilitado !== false ? '' : v, lin, c);
          if (atual) td.classList.add('celula-atual');
          if (atual && n.editavel && n.habilitado !== false) {
            // The current cell of a grid that edits takes typing; the text goes with the next event.
            const ed = el('input', 'celula-editor'); ed.value = v; ed.autocomplete = 'off';
            ed.addEventListener('focus', function () { ed.select(); });
            ed.addEventListener('input', function () {
              pendentes.set(n.id + '#celula', {tipo: 'textoCelula', alvo: n.id, coluna: c, linha: lin, valor: ed.value});
            });
            td.append(ed);
          }
          tr.append(td);
        });
        t.append(tr);
      });
      // The "+" of the numeric keypad is a key of the screen, not a character of the cell.
      e.addEventListener('keydown', function (k) {
        if (k.code !== 'NumpadAdd') return;
        k.preventDefault(); k.stopPropagation();
        envia({tipo: 'tecla', alvo: n.id, tecla: 107, shift: false, ctrl: false, alt: false});
      }, true);
    }
    caixa.append(t); e.append(caixa);
    const total = n.tipo === 'gradeDados' ? n.total : n.total - n.fixasLinhas;
    const p = el('div', 'pager'), ini = n.inicio, fim = Math.min(total, ini + n.linhas.length - 1);
    const ant = el('button', null, '◀'), prox = el('button', null, '▶');
    ant.type = prox.type = 'button'; ant.title = 'Página anterior'; prox.title = 'Próxima página';
    ant.disabled = ini <= 1; prox.disabled = fim >= total;
    ant.onclick = function () { envia({tipo: 'pagina', alvo: n.id, inicio: Math.max(1, ini - 50)}); };
    prox.onclick = function () { envia({tipo: 'pagina', alvo: n.id, inicio: ini + 50}); };
    p.append(ant, el('span', null, total ? ini + '–' + fim + ' de ' + total : '0 registros'), prox);
    e.append(p);
    // The current row in sight.
    setTimeout(function () { const a = t.querySelector('tr.atual'); if (a && a.scrollIntoView) a.scrollIntoView({block: 'nearest'}); }, 0);
  }

  // A node that changed: drawn again where it is, or only its values set when that is all that changed.
  function atualiza(id, feitos) {
    if (feitos.has(id)) return;
    const e = elems.get(id), n = nos.get(id);
    if (!e || !e.isConnected || !n) return;
    const velho = e.vxNo || {};
    const lugar = NO_LUGAR[n.tipo];
    const chaves = new Set(Object.keys(velho).concat(Object.keys(n)));
    let soValores = !!lugar && velho.tipo === n.tipo;
    chaves.forEach(function (k) {
      if (soValores && JSON.stringify(velho[k]) !== JSON.stringify(n[k]) && lugar.indexOf(k) < 0) soValores = false;
    });
    if (soValores) { poeValores(e, velho, n); e.vxNo = n; feitos.add(id); return; }
    const geometria = GEOMETRIA.some(function (k) { return JSON.stringify(velho[k]) !== JSON.stringify(n[k]); });
    const pai = pais.get(id);
    if (geometria && pai && elems.get(pai) && elems.get(pai).isConnected && nos.get(pai).tipo !== 'paginas') return atualiza2(pai, feitos);
    atualiza2(id, feitos);
  }
  function atualiza2(id, feitos) {
    const e = elems.get(id);
    const novo = constroi(id);
    if (!novo) return;
    const n = nos.get(id), pai = nos.get(pais.get(id));
    if (pai && pai.tipo !== 'paginas') posiciona(novo, n);
    else if (e.classList.contains('preenche')) novo.classList.add('preenche');
    e.replaceWith(novo);
    marcaFeitos(id, feitos);
  }
  function marcaFeitos(id, feitos) { feitos.add(id); (nos.get(id) && nos.get(id).filhos || []).forEach(function (f) { marcaFeitos(f, feitos); }); }

  function poeValores(e, velho, n) {
    if (n.dica !== velho.dica) e.title = n.dica || '';
    switch (n.tipo) {
      case 'edit': case 'memo': {
        e.readOnly = !!n.somenteLeitura; e.disabled = n.habilitado === false;
        let valor = n.senha ? (n.preenchido ? e.value : '') : (n.texto || '');
        if (e.vxMascara) valor = normaliza(e.vxMascara, valor);
        if (e.value !== valor && !(document.activeElement === e && (pendentes.has(n.id) || emVoo.has(n.id)))) e.value = valor;
        break;
      }
      case 'check': case 'radio': {
        const c = e.querySelector('input'); c.checked = !!n.marcado; c.indeterminate = n.estado === 2; c.disabled = n.habilitado === false;
        legenda(e.querySelector('.texto'), n.texto); break;
      }
      case 'rotulo': legenda(e, n.texto); break;
      case 'botao': preencheBotao(e, n); break;
      case 'form': break;
    }
  }

  // ---------------------------------------------------------------- windows
  function janela(titulo, cls) {
    const fundo = el('div', 'fundo'), jan = el('div', 'janela ' + (cls || '')), tt = el('div', 'titulo');
    tt.append(el('span', null, titulo || 'Quelvo ERP'));
    jan.setAttribute('role', 'dialog'); jan.setAttribute('aria-modal', 'true'); jan.append(tt); fundo.append(jan); camadas.append(fundo);
    return jan;
  }

  const ICONES = {mtError: '✖', mtWarning: '!', mtInformation: 'i', mtConfirmation: '?'};
  function desenhaDialogo(d) {
    const jan = janela(d.titulo, 'dialogo icone-' + d.icone), corpo = el('div', 'corpo');
    if (ICONES[d.icone]) corpo.append(el('span', 'icone', ICONES[d.icone]));
    const txt = el('div', 'texto', (d.texto || '').replace(/\r\n?/g, '\n')); corpo.append(txt);
    let entrada = null;
    if (d.tipo === 'entrada') { entrada = el('input', 'entrada'); entrada.type = d.senha ? 'password' : 'text'; entrada.value = d.valor || ''; txt.append(entrada); }
    if (d.tipo === 'arquivo') { entrada = el('input', 'entrada arquivo'); entrada.type = 'file'; entrada.multiple = !!d.varios; if (d.aceita) entrada.accept = d.aceita; txt.append(entrada); }
    jan.append(corpo); const bs = el('div', 'botoes'); let padrao = null, enviando = false;
    const responde = function (b, ok) {
      if (d.local) { jan.parentNode.remove(); return; }
      if (enviando) return;
      if (d.tipo === 'arquivo' && ok) {
        // Each file goes up as the body of its own call, in order; the host answers the dialog with
        // the pick when its last file came.
        const fs = Array.from(entrada.files || []).slice(0, d.varios ? undefined : 1);
        if (!fs.length) { entrada.focus(); return; }
        const grande = fs.find(function (f) { return f.size > d.limite; });
        if (grande) { mostraErro('Arquivo maior que o limite de ' + Math.floor(d.limite / 1048576) + ' MB.' + (d.varios ? ' (' + grande.name + ')' : '')); return; }
        enviando = true;
        (async function () {
          for (let i = 0; i < fs.length; i++) {
            const cab = {'Content-Type': 'application/octet-stream', 'X-VX-Nome': encodeURIComponent(fs[i].name)};
            if (d.varios) cab['X-VX-Parte'] = (i + 1) + '/' + fs.length;
            if (!await chamada('/api/envio', fs[i], cab)) break;
          }
          enviando = false;
        })();
        return;
      }
      chamada('/api/resposta', {botao: b, ok: ok, valor: entrada && d.tipo !== 'arquivo' ? entrada.value : ''});
    };
    d.botoes.forEach(function (b) {
      const x = el('button', 'resposta' + (b === d.padrao ? ' padrao' : ''), BOTOES[b] || b); x.type = 'button'; x.dataset.botao = b;
      x.addEventListener('click', function () { responde(b, b === 'mbOK' || b === 'mbYes'); });
      bs.append(x); if (b === d.padrao) padrao = x;
    });
    jan.append(bs); jan.classList.add('vx-dialogo');
    setTimeout(function () { (entrada || padrao || bs.firstChild).focus(); }, 0);
    jan.addEventListener('keydown', function (k) {
      if (k.key === 'Escape') {
        k.preventDefault();
        const c = d.botoes.includes('mbCancel') ? 'mbCancel' : d.botoes.includes('mbNo') ? 'mbNo' : d.botoes.length === 1 ? d.botoes[0] : null;
        if (c) responde(c, false);
      } else if (k.key === 'Enter' && entrada) {
        k.preventDefault(); responde('mbOK', true);
      } else if (k.key === 'Tab') {
        // The focus stays in the dialog.
        const f = Array.from(jan.querySelectorAll('button, input')); const i = f.indexOf(document.activeElement);
        k.preventDefault(); f[(i + (k.shiftKey ? f.length - 1 : 1)) % f.length].focus();
      }
    });
  }

  function menu(lista, recip, raiz) {
    lista.forEach(function (m) {
      const w = el('div', raiz ? 'raiz' : 'item'), b = el('button'); b.type = 'button'; b.dataset.nivel = m.nivel;
      legenda(b, m.titulo);
      w.append(b);
      if (m.filhos.length) { b.classList.add('tem-sub'); const s = el('div', 'sub'); menu(m.filhos, s, false); w.append(s); }
      if (m.folha) b.addEventListener('click', function () { document.activeElement.blur(); envia({tipo: 'menu', nivel: m.nivel}); });
      recip.append(w);
    });
  }

  function desenhaBarras() {
    barrasEl.replaceChildren();
    (barras || []).forEach(function (b) {
      const barra = el('div', 'barra'); barra.dataset.vxNome = b.nome;
      b.botoes.forEach(function (x) {
        if (x.separador) { barra.append(el('span', 'separador')); return; }
        const e = el('button', x.abaixado ? 'abaixado' : null); e.type = 'button'; e.id = 'vx-' + x.id;
        legenda(e, x.texto || x.dica || '?'); e.title = x.dica || ''; e.disabled = !x.habilitado;
        e.onclick = function () { envia({tipo: 'clique', alvo: x.id}); };
        barra.append(e);
      });
      barrasEl.append(barra);
    });
  }

  function acertaTimers() {
    const vivos = new Set();
    (geral.timers || []).forEach(function (t) {
      const chave = t.id + ':' + t.intervalo; vivos.add(chave);
      if (!timers.has(chave)) timers.set(chave, setInterval(function () {
        if (!geral || geral.dialogo || !ocupadoEl.hidden) return;
        envia({tipo: 'timer', alvo: t.id});
      }, Math.max(100, t.intervalo)));
    });
    timers.forEach(function (h, chave) { if (!vivos.has(chave)) { clearInterval(h); timers.delete(chave); } });
  }

  function desenhaTopo() {
    const nome = geral.empresaNome || (geral.empresa ? 'Empresa ' + geral.empresa.replace(/^_/, '') : '');
    document.getElementById('empresa').textContent = nome;
    document.getElementById('usuario').textContent = geral.usuario || '';
    document.title = 'Quelvo ERP' + (nome ? ' - ' + nome : '');
    janelasEl.replaceChildren();
    geral.janelas.forEach(function (w) {
      const a = el('div', 'aba' + (w.id === geral.ativa ? ' ativa' : '')), t = el('button', 'titulo', w.titulo), x = el('button', 'x', '×');
      a.dataset.vxId = w.id; t.type = x.type = 'button'; x.title = 'Fechar'; x.setAttribute('aria-label', 'Fechar ' + w.titulo);
      t.onclick = function () { if (w.id !== geral.ativa) envia({tipo: 'ativar', alvo: w.id}); };
      x.onclick = function () { envia({tipo: 'fechar', alvo: w.id}); };
      a.append(t, x); janelasEl.append(a);
      const cartao = area.querySelector('.cartao>.titulo');
      if (cartao && w.id === geral.tela) cartao.textContent = w.titulo.replace(/&(.)/g, '$1');
    });
    // The active window's tab in view when the strip scrolls.
    const ativa = janelasEl.querySelector('.aba.ativa');
    if (ativa && ativa.scrollIntoView) ativa.scrollIntoView({block: 'nearest', inline: 'nearest'});
  }

  // A file the screen offered: downloaded once per offer (an offer seen on loading the page is old).
  let ofertaVista = null;
  function baixa() {
    const n = geral.arquivo ? geral.arquivo.n : 0;
    if (ofertaVista === null) { ofertaVista = n; return; }
    if (n <= ofertaVista) return;
    ofertaVista = n;
    // A print opens in a tab of its own, where the browser's viewer prints it; where the browser
    // refuses the tab, and for any other file, a download.
    if (geral.arquivo.imprimir && window.open('/api/arquivo?n=' + n + '&abrir=1', '_blank')) return;
    const a = el('a'); a.href = '/api/arquivo?n=' + n; a.download = geral.arquivo.nome || '';
    document.body.append(a); a.click(); a.remove();
  }

  function desenha(mudados, geralMudou) {
    if (geral.etapa === 'empresa') {
      area.replaceChildren(); telaDesenhada = undefined;
      const e = el('div', 'empresas'); e.append(el('h2', null, 'Escolha a empresa'));
      geral.empresas.forEach(function (x) {
        const b = el('button', 'empresa'); b.type = 'button';
        b.append(el('span', 'nome', x.nome || 'Empresa ' + x.pat.replace(/^_/, '')), el('span', 'codigo', x.pat.replace(/^_/, '')));
        b.onclick = function () { envia({tipo: 'empresa', pat: x.pat}); }; e.append(b);
      });
      area.append(e); e.querySelector('button') && e.querySelector('button').focus();
      desenhaTopo(); return;
    }
    if (!menuCarregado && geral.etapa === 'principal') {
      menuCarregado = true;
      fetch('/api/menu', {cache: 'no-store'}).then(function (r) { return r.json(); }).then(function (m) {
        const nav = document.getElementById('menu'); nav.replaceChildren(); menu(m, nav, true); });
    }
    if (geralMudou) desenhaTopo();
    // The screen: drawn whole when another one comes to the front, else node by node.
    const feitos = new Set();
    if (geral.tela !== telaDesenhada) {
      area.replaceChildren();
      if (geral.tela && nos.get(geral.tela)) {
        const n = nos.get(geral.tela), f = constroi(geral.tela);
        if (n.mdi) { f.classList.add('preenche'); area.append(f); }
        else {
          // A screen that is a window of its own on the desktop: a window at its own size.
          const jan = (geral.janelas || []).find(function (w) { return w.id === geral.tela; });
          const c = el('div', 'cartao'), t = el('div', 'titulo', ((jan && jan.titulo) || n.titulo || '').replace(/&(.)/g, '$1'));
          const corpo = el('div', 'corpo');
          // Width and height of a window hold its borders and title bar.
          corpo.style.width = Math.max(260, (n.larg || 0) - 16) + 'px'; corpo.style.height = Math.max(120, (n.alt || 0) - 38) + 'px';
          f.classList.add('preenche'); corpo.append(f); c.append(t, corpo); area.append(c);
        }
      }
      else {
        // No screen open: the user's most used screens (or the first of the menu) one click away.
        const v = el('div', 'vazio'), atalhos = geral.atalhos || [];
        v.append(el('div', 'marca-grande', 'Quelvo ERP'));
        if (atalhos.length) {
          v.append(el('div', null, atalhos.some(function (a) { return a.usos > 0; }) ? 'Telas mais usadas' : 'Para começar'));
          const g = el('div', 'atalhos');
          atalhos.forEach(function (a) {
            const b = el('button', 'atalho', a.titulo.replace(/&(.)/g, '$1')); b.type = 'button'; b.dataset.nivel = a.nivel;
            b.addEventListener('click', function () { envia({tipo: 'menu', nivel: a.nivel}); });
            g.append(b);
          });
          v.append(g);
        }
        v.append(el('div', null, 'Escolha uma opção no menu.'));
        area.append(v);
      }
      telaDesenhada = geral.tela;
      if (geral.tela) marcaFeitos(geral.tela, feitos);
    }
    const chaveModais = (geral.modais || []).join(',');
    if (chaveModais !== modaisDesenhados) {
      camadas.querySelectorAll('.fundo.modal-fundo').forEach(function (f) { f.remove(); });
      (geral.modais || []).forEach(function (id) {
        const m = nos.get(id); if (!m) return;
        const jan = janela(m.titulo, 'modal'), corpo = el('div', 'corpo');
        jan.parentNode.classList.add('modal-fundo');
        corpo.style.width = Math.max(320, m.larg || 0) + 'px'; corpo.style.height = Math.max(120, m.alt || 0) + 'px';
        const f = constroi(id); f.classList.add('preenche'); corpo.append(f); jan.append(corpo);
        marcaFeitos(id, feitos);
      });
      modaisDesenhados = chaveModais;
    }
    mudados.forEach(function (id) { atualiza(id, feitos); });
    // The dialog of the server, when there is one.
    const chaveDialogo = geral.dialogo ? JSON.stringify(geral.dialogo) : null;
    if (chaveDialogo !== dialogoDesenhado) {
      camadas.querySelectorAll('.vx-dialogo').forEach(function (d) { if (!d.classList.contains('local')) d.parentNode.remove(); });
      if (geral.dialogo) desenhaDialogo(geral.dialogo);
      dialogoDesenhado = chaveDialogo;
    }
    // The pop-up menu the server opened, at the place of the right click.
    const chaveMenu = geral.menuContexto ? JSON.stringify(geral.menuContexto) : null;
    if (chaveMenu !== menuDesenhado) {
      document.querySelectorAll('.vx-menu').forEach(function (m) { m.remove(); });
      if (geral.menuContexto) desenhaMenu(geral.menuContexto);
      menuDesenhado = chaveMenu;
    }
    acertaTimers();
    baixa();
    // The focus where the form has it, unless the user has moved on since (a Tab, a click) and
    // that call is still to be answered.
    const topo = (geral.modais || []).length ? geral.modais[geral.modais.length - 1] : geral.tela;
    const alvo = topo && nos.get(topo) ? nos.get(topo).controleAtivo : null;
    if (alvo && !geral.dialogo && abertas === 0) {
      let e = document.getElementById('vx-' + alvo);
      if (e && !e.matches('input, select, textarea, button, [tabindex]')) e = e.querySelector('input, select, textarea, button') || e;
      if (e && e.focus && document.activeElement !== e) { focoServidor = alvo; e.focus({preventScroll: false}); }
    }
  }

  function desenhaMenu(m) {
    function lista(itens, caminho) {
      const ul = el('ul', 'menu-lista');
      itens.forEach(function (it) {
        const li = el('li');
        if (it.linha) { li.className = 'linha'; ul.append(li); return; }
        li.append(el('span', null, (it.texto || '').replace(/&(.)/g, '$1')));
        li.dataset.texto = (it.texto || '').replace(/&(.)/g, '$1');
        if (!it.habilitado) li.classList.add('inativo');
        if (it.marcado) li.classList.add('marcado');
        const c = caminho.concat([it.indice]);
        if (it.itens) { li.classList.add('sub'); li.append(lista(it.itens, c)); }
        else if (it.habilitado) li.addEventListener('click', function (k) {
          k.stopPropagation();
          document.querySelectorAll('.vx-menu').forEach(function (x) { x.remove(); });
          envia({tipo: 'itemMenu', alvo: m.id, caminho: c});
        });
        ul.append(li);
      });
      return ul;
    }
    const raiz = lista(m.itens, []);
    raiz.classList.add('vx-menu');
    raiz.style.left = Math.min(posMenu.x, window.innerWidth - 220) + 'px';
    raiz.style.top = Math.min(posMenu.y, window.innerHeight - 40) + 'px';
    document.body.append(raiz);
  }
  // A click elsewhere or Esc closes the pop-up menu.
  document.addEventListener('mousedown', function (k) {
    if (!geral || !geral.menuContexto || k.target.closest('.vx-menu')) return;
    document.querySelectorAll('.vx-menu').forEach(function (x) { x.remove(); });
    envia({tipo: 'fecharMenu', alvo: geral.menuContexto.id});
  }, true);
  document.addEventListener('keydown', function (k) {
    if (k.key !== 'Escape' || !geral || !geral.menuContexto) return;
    k.preventDefault(); k.stopPropagation();
    document.querySelectorAll('.vx-menu').forEach(function (x) { x.remove(); });
    envia({tipo: 'fecharMenu', alvo: geral.menuContexto.id});
  }, true);

  // ---------------------------------------------------------------- the page's own keys
  // Alt+letter: the button, check box, tab or label (for its control) of the screen on top whose
  // caption has that accelerator; else the menu entry.
  document.addEventListener('keydown', function (k) {
    if (!k.altKey || k.ctrlKey || k.key.length !== 1 || !geral || geral.dialogo) return;
    const letra = k.key.toLowerCase();
    const topo = (geral.modais || []).length ? geral.modais[geral.modais.length - 1] : geral.tela;
    const raiz = topo && elems.get(topo);
    const alvo = raiz && Array.from(raiz.querySelectorAll('[data-tecla="' + CSS.escape(letra) + '"]')).find(function (x) {
      return x.offsetParent && !x.disabled && !(x.querySelector('input') && x.querySelector('input').disabled);
    });
    if (alvo) {
      k.preventDefault();
      if (alvo.dataset.rotuloDe) envia({tipo: 'foco', alvo: alvo.dataset.rotuloDe});
      else if (alvo.classList.contains('marca')) envia({tipo: 'clique', alvo: alvo.dataset.vxId});
      else alvo.click();
      return;
    }
    if ((geral.modais || []).length) return;
    const m = Array.from(document.querySelectorAll('#menu > .raiz > button')).find(function (b) {
      const u = b.querySelector('.u'); return u && u.textContent.toLowerCase() === letra;
    });
    if (m) { k.preventDefault(); m.focus(); }
  });

  // Keys the screen announces (F-keys, Esc, Enter) reach it also when no control has the focus.
  document.addEventListener('keydown', function (k) {
    if (k.defaultPrevented || !geral || geral.dialogo || geral.menuContexto || k.altKey || k.ctrlKey) return;
    if (!/^F([1-9]|1[0-2])$/.test(k.key) && k.key !== 'Escape' && k.key !== 'Enter') return;
    if (k.target.closest && k.target.closest('#menu, #janelas, #barras, .vx-dialogo, input, select, textarea, button')) return;
    const topo = (geral.modais || []).length ? geral.modais[geral.modais.length - 1] : geral.tela;
    const f = topo && nos.get(topo);
    if (!f) return;
    k.preventDefault();
    envia({tipo: 'tecla', alvo: f.controleAtivo || topo, tecla: TECLAS[k.key], shift: k.shiftKey, ctrl: false, alt: false});
  });

  // The menu by the keyboard: arrows move along an open list and into and out of its sub-lists,
  // Enter or Space opens the entry, Esc leaves the menu.
  document.getElementById('menu').addEventListener('keydown', function (k) {
    const b = k.target.closest('#menu button');
    if (!b) return;
    const w = b.parentNode, raiz = w.classList.contains('raiz');
    const irmaos = Array.from(w.parentNode.children).map(function (x) { return x.querySelector(':scope > button'); });
    const i = irmaos.indexOf(b);
    const primeiroDe = function (x) { const s = x.querySelector(':scope > .sub > div > button'); return s; };
    let alvo = null;
    switch (k.key) {
      case 'ArrowDown': alvo = raiz ? primeiroDe(w) : irmaos[(i + 1) % irmaos.length]; break;
      case 'ArrowUp': alvo = raiz ? null : irmaos[(i - 1 + irmaos.length) % irmaos.length]; break;
      case 'ArrowRight':
        alvo = raiz ? irmaos[(i + 1) % irmaos.length] : primeiroDe(w);
        if (!alvo && !raiz) { const r = b.closest('.raiz'); const rs = Array.from(r.parentNode.children); alvo = rs[(rs.indexOf(r) + 1) % rs.length].querySelector(':scope > button'); }
        break;
      case 'ArrowLeft':
        if (raiz) alvo = irmaos[(i - 1 + irmaos.length) % irmaos.length];
        else { const pai = w.parentNode.closest('.item, .raiz'); alvo = pai && !pai.classList.contains('raiz') ? pai.querySelector(':scope > button') : null;
          if (!alvo) { const r = b.closest('.raiz'); const rs = Array.from(r.parentNode.children); alvo = rs[(rs.indexOf(r) - 1 + rs.length) % rs.length].querySelector(':scope > button'); } }
        break;
      case 'Enter': case ' ':
        k.preventDefault();
        if (b.classList.contains('tem-sub')) { const p = primeiroDe(w); if (p) p.focus(); } else b.click();
        return;
      case 'Escape': k.preventDefault(); b.blur(); return;
      default: return;
    }
    k.preventDefault();
    if (alvo) alvo.focus();
  });

  document.getElementById('sair').addEventListener('click', function () {
    fetch('/api/sair', {method: 'POST', headers: {'X-VX-Token': token}}).finally(function () { location.href = '/'; });
  });
  chamada('/api/estado');
})();
