'use strict';
// The browser side of the host: draws the state the server sends and posts the user's actions.
(function () {
  const token = document.querySelector('meta[name=vx-token]').content;
  const area = document.getElementById('area');
  const camadas = document.getElementById('camadas');
  const janelasEl = document.getElementById('janelas');
  const barrasEl = document.getElementById('barras');
  const ocupadoEl = document.getElementById('ocupado');
  const BOTOES = {mbYes: 'Sim', mbNo: 'Não', mbOK: 'OK', mbCancel: 'Cancelar', mbAbort: 'Anular', mbRetry: 'Repetir',
    mbIgnore: 'Ignorar', mbAll: 'Todos', mbNoToAll: 'Não para todos', mbYesToAll: 'Sim para todos', mbHelp: 'Ajuda', mbClose: 'Fechar'};
  const TECLAS = {Enter: 13, Escape: 27, F1: 112, F2: 113, F3: 114, F4: 115, F5: 116, F6: 117, F7: 118, F8: 119, F9: 120,
    F10: 121, F11: 122, F12: 123, ArrowUp: 38, ArrowDown: 40, PageUp: 33, PageDown: 34, Insert: 45, Delete: 46};
  let estado = null, fila = Promise.resolve(), pendentes = new Map(), desenhando = false, focoServidor = null;
  let menuCarregado = false, timers = new Map();

  // ---- talking to the server, one call at a time
  function chamada(url, corpo) {
    fila = fila.then(async function () {
      const r = await fetch(url, corpo === undefined ? {cache: 'no-store'} :
        {method: 'POST', headers: {'Content-Type': 'application/json', 'X-VX-Token': token}, body: JSON.stringify(corpo)});
      if (r.status === 401) { location.href = '/'; return; }
      const j = await r.json();
      if (j.estado !== undefined && j.estado !== null) desenha(j.estado);
      ocupadoEl.hidden = !j.ocupada;
      if (j.ocupada) setTimeout(function () { chamada('/api/estado'); }, 400);
    }).catch(function () { ocupadoEl.hidden = false; ocupadoEl.textContent = 'Servidor indisponível.'; });
    return fila;
  }
  // Text typed and not yet sent goes first, in the same call.
  function envia(ev) {
    const lista = Array.from(pendentes.values());
    pendentes.clear();
    if (ev) lista.push(ev);
    if (lista.length) return chamada('/api/evento', {eventos: lista});
    return fila;
  }
  function texto(id, valor) { pendentes.set(id, {tipo: 'texto', alvo: id, valor: valor}); }
  window.vxEnvia = envia;

  // ---- drawing
  function el(tag, cls, txt) { const e = document.createElement(tag); if (cls) e.className = cls; if (txt !== undefined) e.textContent = txt; return e; }
  // "&Incluir": caption with the accelerator letter underlined; returns the letter.
  function legenda(e, s) {
    s = s || ''; let tecla = null, i = 0;
    while (i < s.length) {
      if (s[i] === '&' && i + 1 < s.length) {
        if (s[i + 1] === '&') { e.append('&'); i += 2; continue; }
        if (!tecla) { tecla = s[i + 1]; e.append(el('span', 'u', s[i + 1])); i += 2; continue; }
      }
      e.append(s[i]); i++;
    }
    return tecla;
  }
  function geometria(j) { return j.larg > 0 || j.alt > 0 || j.esq > 0 || j.topo > 0; }

  function dispor(recip, filhos) {
    const col = el('div', 'col'), meio = el('div', 'row'), centro = el('div', 'centro');
    const baixo = [], esq = [], dir = [];
    let alturaAbs = 0;
    // Controls left at the origin (no position given) flow one after the other instead of piling up.
    const naOrigem = filhos.filter(function (f) { return f.visivel && (f.align === 'alNone' || f.align === 'alCustom') && !(f.esq > 0 || f.topo > 0); }).length;
    filhos.forEach(function (f) {
      const e = controle(f);
      if (!e) return;
      if (!f.visivel) { return; }
      switch (f.align) {
        case 'alTop': if (f.alt > 0) e.style.height = f.alt + 'px'; e.style.flex = '0 0 auto'; col.append(e); break;
        case 'alBottom': if (f.alt > 0) e.style.height = f.alt + 'px'; e.style.flex = '0 0 auto'; baixo.push(e); break;
        case 'alLeft': if (f.larg > 0) e.style.width = f.larg + 'px'; e.style.flex = '0 0 auto'; esq.push(e); break;
        case 'alRight': if (f.larg > 0) e.style.width = f.larg + 'px'; e.style.flex = '0 0 auto'; dir.push(e); break;
        case 'alClient': e.classList.add('preenche'); centro.append(e); break;
        default:
          if (geometria(f) && (f.esq > 0 || f.topo > 0 || naOrigem === 1)) {
            e.classList.add('abs'); e.style.left = f.esq + 'px'; e.style.top = f.topo + 'px';
            if (f.larg > 0) e.style.width = f.larg + 'px'; if (f.alt > 0 && f.tipo !== 'rotulo') e.style.height = f.alt + 'px';
            alturaAbs = Math.max(alturaAbs, f.topo + Math.max(f.alt, 22));
          } else {
            e.classList.add('fluxo');
            if (f.larg > 0 && f.tipo !== 'rotulo') e.style.minWidth = f.larg + 'px';
          }
          centro.append(e);
      }
    });
    if (alturaAbs) centro.style.minHeight = (alturaAbs + 6) + 'px';
    esq.forEach(function (e) { meio.append(e); }); meio.append(centro); dir.forEach(function (e) { meio.append(e); });
    col.append(meio); baixo.forEach(function (e) { col.append(e); });
    recip.append(col);
  }

  function marca(e, j) {
    e.id = 'vx-' + j.id; e.dataset.vxId = j.id; e.dataset.vxNome = j.nome || ''; e.dataset.vxClasse = j.classe;
    if (j.dica) e.title = j.dica;
    if (j.habilitado === false && 'disabled' in e) e.disabled = true;
    return e;
  }
  function foco(e, j) {
    e.addEventListener('focus', function () { if (!desenhando && focoServidor !== j.id) { focoServidor = j.id; envia({tipo: 'foco', alvo: j.id}); } });
    e.addEventListener('keydown', function (k) {
      const t = TECLAS[k.key];
      if (!t || (k.key === 'Enter' && j.tipo === 'memo')) return;
      if ((k.key === 'ArrowUp' || k.key === 'ArrowDown') && j.tipo !== 'gradeDados' && j.tipo !== 'gradeTexto') return;
      k.preventDefault();
      if (e.value !== undefined && (j.tipo === 'edit' || j.tipo === 'memo' || j.tipo === 'combo') && e.value !== j.texto) texto(j.id, e.value);
      envia({tipo: 'tecla', alvo: j.id, tecla: t, shift: k.shiftKey, ctrl: k.ctrlKey, alt: k.altKey});
    });
    if (j.foco) focoServidor = j.id;
  }

  function grade(j, e) {
    const caixa = el('div', 'grade-caixa'), t = el('table', 'grade'), cab = el('tr');
    if (j.tipo === 'gradeDados') {
      j.colunas.forEach(function (c) { const th = el('th', null, c.titulo); if (c.largura > 0) th.style.minWidth = c.largura + 'px'; cab.append(th); });
      t.append(cab);
      j.linhas.forEach(function (l, i) {
        const tr = el('tr'), rec = j.inicio + i;
        if (rec === j.atual) tr.className = 'atual';
        l.forEach(function (v, c) {
          const td = el('td', null, v);
          if (j.colunas[c].alinhamento === 1) td.style.textAlign = 'right';
          td.addEventListener('click', function () { envia({tipo: 'celula', alvo: j.id, coluna: j.colunas[c].indice, linha: rec}); });
          tr.append(td);
        });
        t.append(tr);
      });
    } else {
      j.cabecalho.forEach(function (l) { const tr = el('tr'); l.forEach(function (v) { tr.append(el('th', null, v)); }); t.append(tr); });
      j.linhas.forEach(function (l, i) {
        const tr = el('tr'), lin = j.fixasLinhas + j.inicio - 1 + i;
        if (lin === j.linha) tr.className = 'atual';
        l.forEach(function (v, c) {
          const td = el(c < j.fixasColunas ? 'th' : 'td', null, v);
          if (lin === j.linha && c === j.coluna) td.classList.add('celula-atual');
          td.addEventListener('click', function () { envia({tipo: 'celula', alvo: j.id, coluna: c, linha: lin}); });
          tr.append(td);
        });
        t.append(tr);
      });
    }
    caixa.append(t); e.append(caixa);
    if (j.total > 50) {
      const p = el('div', 'pager'), ini = j.inicio, fim = Math.min(j.total, ini + j.linhas.length - 1);
      const ant = el('button', null, '◀'), prox = el('button', null, '▶');
      ant.type = prox.type = 'button'; ant.disabled = ini <= 1; prox.disabled = fim >= j.total;
      ant.onclick = function () { envia({tipo: 'pagina', alvo: j.id, inicio: Math.max(1, ini - 50)}); };
      prox.onclick = function () { envia({tipo: 'pagina', alvo: j.id, inicio: ini + 50}); };
      p.append(ant, el('span', null, ini + '–' + fim + ' de ' + j.total), prox); e.append(p);
    }
    e.tabIndex = 0;
  }

  function controle(j) {
    if (!j.visivel) return el('span');
    let e;
    switch (j.tipo) {
      case 'edit': case 'memo': {
        e = el(j.tipo === 'memo' ? 'textarea' : 'input', 'edit');
        if (j.tipo === 'edit') e.type = j.senha ? 'password' : 'text';
        e.value = j.texto; e.readOnly = !!j.somenteLeitura; if (j.maxLen > 0) e.maxLength = j.maxLen;
        if (j.mascara) e.placeholder = j.mascara.split(';')[0].replace(/[!<>\\]/g, '').replace(/[09#LlAaCc]/g, '_');
        e.addEventListener('input', function () { texto(j.id, e.value); });
        e.addEventListener('change', function () { texto(j.id, e.value); envia(); });
        foco(e, j); break;
      }
      case 'combo': {
        if (j.somenteLista) {
          e = el('select', 'combo');
          j.itens.forEach(function (s, i) { const o = el('option', null, s); o.value = i; e.append(o); });
          e.value = j.indice; if (j.indice < 0) e.selectedIndex = -1;
          e.addEventListener('change', function () { envia({tipo: 'item', alvo: j.id, indice: +e.value}); });
        } else {
          e = el('input', 'combo'); e.value = j.texto; const dl = el('datalist'); dl.id = 'dl-' + j.id;
          j.itens.forEach(function (s) { dl.append(el('option', null, s)); }); e.setAttribute('list', dl.id);
          const w = el('span'); w.append(e, dl);
          e.addEventListener('change', function () {
            const i = j.itens.indexOf(e.value);
            if (i >= 0) envia({tipo: 'item', alvo: j.id, indice: i}); else { texto(j.id, e.value); envia(); }
          });
          foco(e, j); marca(e, j); return marca(w, {id: j.id + '-w', classe: j.classe, nome: ''});
        }
        foco(e, j); break;
      }
      case 'lista': {
        e = el('select', 'lista'); e.size = Math.max(2, Math.min(10, j.itens.length));
        j.itens.forEach(function (s, i) { const o = el('option', null, s); o.value = i; e.append(o); });
        e.value = j.indice; e.addEventListener('change', function () { envia({tipo: 'item', alvo: j.id, indice: +e.value}); });
        foco(e, j); break;
      }
      case 'radiogrupo': {
        e = el('fieldset', 'grupo'); const lg = el('legend'); legenda(lg, j.texto); e.append(lg);
        j.itens.forEach(function (s, i) {
          const l = el('label'), r = el('input'); r.type = 'radio'; r.name = 'rg-' + j.id; r.checked = i === j.indice;
          r.disabled = !j.habilitado; r.addEventListener('click', function () { envia({tipo: 'item', alvo: j.id, indice: i}); });
          l.append(r, ' ' + s); e.append(l, el('br'));
        });
        break;
      }
      case 'check': case 'radio': {
        e = el('label', j.tipo); const c = el('input'); c.type = j.tipo === 'check' ? 'checkbox' : 'radio';
        c.checked = !!j.marcado; c.indeterminate = j.estado === 2; c.disabled = !j.habilitado;
        c.addEventListener('click', function (k) { k.preventDefault(); envia({tipo: 'clique', alvo: j.id}); });
        foco(c, j); e.append(c, ' '); legenda(e, j.texto); marca(c, {id: j.id + '-c', classe: '', nome: ''});
        break;
      }
      case 'botao': {
        e = el('button', 'botao' + (j.padrao ? ' padrao' : '')); e.type = 'button';
        const tecla = legenda(e, j.texto); if (tecla) e.accessKey = tecla.toLowerCase();
        e.addEventListener('click', function () { envia({tipo: 'clique', alvo: j.id}); });
        foco(e, j); break;
      }
      case 'rotulo': e = el('span', 'rotulo'); legenda(e, j.texto);
        if (j.rotuloDe) e.addEventListener('click', function () { const a = document.getElementById('vx-' + j.rotuloDe); if (a) a.focus(); });
        break;
      case 'imagem': e = el('div', 'imagem'); if (j.src) { const i = el('img'); i.src = j.src; i.alt = j.nome; if (j.esticar) { i.style.width = '100%'; i.style.height = '100%'; } e.append(i); } break;
      case 'gradeDados': case 'gradeTexto': e = el('div', 'grade-ctl'); grade(j, e); foco(e, j); break;
      case 'paginas': {
        e = el('div', 'paginas'); const cab = el('div', 'abas-pag'); let ativa = null;
        j.abas.forEach(function (a) {
          if (!a.visivel) return;
          const b = el('button', a.ativa ? 'ativa' : ''); b.type = 'button'; legenda(b, a.titulo);
          b.addEventListener('click', function () { envia({tipo: 'aba', alvo: j.id, indice: a.indice}); });
          cab.append(b); if (a.ativa) ativa = a.id;
        });
        e.append(cab); const cont = el('div', 'conteudo-pag');
        const pag = (j.filhos || []).find(function (f) { return f.id === ativa; });
        if (pag) dispor(cont, pag.filhos || []);
        e.append(cont); marca(e, j); return e;
      }
      case 'grupo': { e = el('fieldset', 'grupo'); const lg = el('legend'); legenda(lg, j.texto); e.append(lg); dispor(e, j.filhos || []); break; }
      case 'abasJanelas': return el('span');
      case 'painel': case 'pagina': case 'form': {
        e = el('div', 'painel' + (j.classe === 'TPanel' ? ' borda' : ''));
        if (j.classe === 'TPanel' && j.texto && !(j.filhos || []).length) e.append(el('span', 'rotulo', j.texto));
        dispor(e, j.filhos || []); break;
      }
      default: e = el('span', 'outro', j.texto || '');
    }
    return marca(e, j);
  }

  function desenhaForm(j, recip) {
    const f = el('div', 'form'); marca(f, j); dispor(f, j.filhos || []); recip.append(f); return f;
  }

  function janela(titulo, cls) {
    const fundo = el('div', 'fundo'), jan = el('div', 'janela ' + (cls || '')), tt = el('div', 'titulo', titulo);
    jan.setAttribute('role', 'dialog'); jan.append(tt); fundo.append(jan); camadas.append(fundo); return jan;
  }

  function desenhaDialogo(d) {
    const jan = janela(d.titulo, 'dialogo icone-' + d.icone), corpo = el('div', 'corpo');
    corpo.append(el('div', 'texto', d.texto)); let entrada = null;
    if (d.tipo === 'entrada') { entrada = el('input', 'entrada'); entrada.value = d.valor; corpo.append(entrada); }
    jan.append(corpo); const bs = el('div', 'botoes'); let padrao = null;
    d.botoes.forEach(function (b) {
      const x = el('button', 'resposta', BOTOES[b] || b); x.type = 'button'; x.dataset.botao = b;
      x.addEventListener('click', function () {
        chamada('/api/resposta', {botao: b, ok: b === 'mbOK', valor: entrada ? entrada.value : ''});
      });
      bs.append(x); if (b === d.padrao) padrao = x;
    });
    jan.append(bs); jan.classList.add('vx-dialogo');
    setTimeout(function () { (entrada || padrao || bs.firstChild).focus(); }, 0);
    jan.addEventListener('keydown', function (k) {
      if (k.key === 'Escape') { const c = d.botoes.includes('mbCancel') ? 'mbCancel' : (d.botoes.includes('mbNo') ? 'mbNo' : null); if (c) chamada('/api/resposta', {botao: c, ok: false}); }
      if (k.key === 'Enter' && entrada) chamada('/api/resposta', {botao: 'mbOK', ok: true, valor: entrada.value});
    });
  }

  function menu(lista, recip, raiz) {
    lista.forEach(function (m) {
      const w = el('div', raiz ? 'raiz' : 'item'), b = el('button', null, m.titulo); b.type = 'button'; b.dataset.nivel = m.nivel;
      w.append(b);
      if (m.filhos.length) { const s = el('div', 'sub'); menu(m.filhos, s, false); w.append(s); }
      if (m.folha) b.addEventListener('click', function () { envia({tipo: 'menu', nivel: m.nivel}); });
      recip.append(w);
    });
  }

  function acertaTimers(form) {
    const vivos = new Set();
    (form ? form.timers || [] : []).forEach(function (t) {
      const chave = t.id + ':' + t.intervalo; vivos.add(chave);
      if (!timers.has(chave)) timers.set(chave, setInterval(function () {
        if (!estado || estado.dialogo || !ocupadoEl.hidden) return;
        envia({tipo: 'timer', alvo: t.id});
      }, Math.max(100, t.intervalo)));
    });
    timers.forEach(function (h, chave) { if (!vivos.has(chave)) { clearInterval(h); timers.delete(chave); } });
  }

  function desenha(s) {
    estado = s; desenhando = true;
    try {
      document.getElementById('usuario').textContent = s.usuario + (s.empresa ? ' · ' + s.empresa : '');
      area.replaceChildren(); camadas.replaceChildren(); janelasEl.replaceChildren();
      if (s.etapa === 'empresa') {
        const e = el('div', 'empresas'); e.append(el('h2', null, 'Escolha a empresa'));
        s.empresas.forEach(function (x) { const b = el('button', null, x.pat + ' - ' + (x.nome || '(sem nome)')); b.type = 'button';
          b.onclick = function () { envia({tipo: 'empresa', pat: x.pat}); }; e.append(b); });
        area.append(e); return;
      }
      if (!menuCarregado && s.etapa === 'principal') {
        menuCarregado = true;
        fetch('/api/menu', {cache: 'no-store'}).then(function (r) { return r.json(); }).then(function (m) {
          const nav = document.getElementById('menu'); nav.replaceChildren(); menu(m, nav, true); });
      }
      barrasEl.replaceChildren();
      (s.barras || []).forEach(function (b) {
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
      s.janelas.forEach(function (w) {
        const a = el('div', 'aba' + (w.id === s.ativa ? ' ativa' : '')), t = el('span', null, w.titulo), x = el('button', 'x', '×');
        a.dataset.vxId = w.id; x.type = 'button'; x.title = 'Fechar';
        t.onclick = function () { envia({tipo: 'ativar', alvo: w.id}); };
        x.onclick = function () { envia({tipo: 'fechar', alvo: w.id}); };
        a.append(t, x); janelasEl.append(a);
      });
      if (s.tela) desenhaForm(s.tela, area);
      s.modais.forEach(function (m) {
        const jan = janela(m.titulo, 'modal'), corpo = el('div', 'corpo');
        corpo.style.width = Math.max(320, m.larg || 0) + 'px'; corpo.style.height = Math.max(120, m.alt || 0) + 'px';
        desenhaForm(m, corpo); jan.append(corpo);
      });
      if (s.dialogo) desenhaDialogo(s.dialogo);
      acertaTimers(s.modais.length ? s.modais[s.modais.length - 1] : s.tela);
      const alvo = s.modais.length ? s.modais[s.modais.length - 1].controleAtivo : (s.tela && s.tela.controleAtivo);
      if (alvo && !s.dialogo) { const e = document.getElementById('vx-' + alvo); if (e && e.focus) { focoServidor = alvo; e.focus(); } }
    } finally { desenhando = false; }
  }

  document.getElementById('sair').addEventListener('click', function () {
    fetch('/api/sair', {method: 'POST', headers: {'X-VX-Token': token}}).finally(function () { location.href = '/'; });
  });
  chamada('/api/estado');
})();
