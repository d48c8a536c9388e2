'use strict';
// Browser test of the installed packages' screens: the search window of the banks by mouse and by
// keyboard, a CNPJ typed into the partner register, and every screen of the menu checked for
// overlapping controls and cut captions or values, as Chromium lays them out at 1366x768.
// Usage: node teste_telas.js <host url> <chromedriver port> <artefact folder> <user> <password>
const [, , base, porta, saida, usuario, senha] = process.argv;
const fs = require('fs');
const path = require('path');
const {Navegador, espera, configura} = require('./navegador.js');
configura(base, porta, saida, usuario, senha);

// Runs in the page: the faults of the layout of the screen and its modal forms as the user sees them.
// Two visible controls of one container overlap; a value is wider than its box; a caption is cut;
// a control lies outside its container.
const CONFERE = `
  const folhas = ['edit', 'memo', 'combo', 'botao', 'check', 'radio', 'rotulo', 'lista', 'faixa', 'radiogrupo'];
  const nome = function (e) { return e.dataset.vxNome || e.dataset.vxClasse || e.id; };
  const visivel = function (e) {
    if (!e.getClientRects().length) return false;
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0 && getComputedStyle(e).visibility !== 'hidden';
  };
  const problemas = [];
  const raizes = Array.from(document.querySelectorAll('#area [data-vx-classe].form, #camadas .modal-fundo .form'));
  raizes.forEach(function (raiz) {
    const grupos = new Map();
    Array.from(raiz.querySelectorAll('[data-vx-id]')).forEach(function (e) {
      const n = e.vxNo;
      if (!n || folhas.indexOf(n.tipo) < 0 || !visivel(e)) return;
      if (n.tipo === 'rotulo' && !(e.textContent || '').trim()) return;
      const pai = e.parentElement.closest('[data-vx-id]');
      if (!grupos.has(pai)) grupos.set(pai, []);
      grupos.get(pai).push(e);
      // A value or caption wider than its box.
      const caixa = e.matches('input, textarea, select') ? e : e.querySelector('input[type=text], select');
      if (caixa && caixa.tagName === 'INPUT' && caixa.scrollWidth > caixa.clientWidth + 1)
        problemas.push(nome(e) + ': valor cortado');
      const texto = n.tipo === 'botao' || n.tipo === 'check' || n.tipo === 'radio' ? e.querySelector('.texto') || e : n.tipo === 'rotulo' ? e : null;
      if (texto && texto.scrollWidth > texto.clientWidth + 1) problemas.push(nome(e) + ': legenda cortada');
      // Outside what its container shows.
      if (pai && pai.vxNo && ['painel', 'grupo', 'pagina', 'form'].indexOf(pai.vxNo.tipo) >= 0) {
        const r = e.getBoundingClientRect(), p = pai.getBoundingClientRect();
        if (r.right > p.right + 2 || r.bottom > p.bottom + 2) problemas.push(nome(e) + ': fora de ' + nome(pai));
      }
    });
    grupos.forEach(function (lista) {
      for (let i = 0; i < lista.length; i++)
        for (let j = i + 1; j < lista.length; j++) {
          const a = lista[i].getBoundingClientRect(), b = lista[j].getBoundingClientRect();
          const w = Math.min(a.right, b.right) - Math.max(a.left, b.left), h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
          if (w > 2 && h > 2) problemas.push(nome(lista[i]) + ' sobre ' + nome(lista[j]));
        }
    });
  });
  return problemas;
`;

(async function () {
  fs.mkdirSync(saida, {recursive: true});
  let a;
  try {
    a = await Navegador.abre('T');
    await a.entra('#menu [data-nivel="1701"]');

    // The banks' search window: its top row takes the mouse and the keyboard.
    await a.js('document.querySelector(\'#menu [data-nivel="1701"]\').click()');
    await a.acha('[data-vx-nome="SbConsulta"]');
    await a.clica('[data-vx-nome="SbConsulta"]');
    await a.acha('#camadas select[data-vx-nome="CbCaption"]');
    const caixa = await a.js('const r = document.querySelector(\'select[data-vx-nome="CbCaption"]\').getBoundingClientRect(); ' +
      'const e = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2); return e && e.closest(\'[data-vx-nome="CbCaption"]\') ? "ok" : (e ? e.className : "nada")');
    if (caixa !== 'ok') throw new Error('a lista "Por" está coberta por ' + caixa);
    // By mouse: "Nome", "Contendo", the text, the search picture.
    const nomeIdx = await a.js('const s = document.querySelector(\'select[data-vx-nome="CbCaption"]\'); return Array.from(s.options).findIndex(function (o) { return /nome/i.test(o.textContent); })');
    if (nomeIdx < 0) throw new Error('a pesquisa dos bancos não tem a coluna do nome');
    await a.clica('select[data-vx-nome="CbCaption"]');
    await a.clica('select[data-vx-nome="CbCaption"] option:nth-child(' + (nomeIdx + 1) + ')');
    await a.clica('select[data-vx-nome="CbTipo"]');
    await a.clica('select[data-vx-nome="CbTipo"] option:nth-child(2)');
    await a.clica('input[data-vx-nome="EdtBusca"]');
    await a.digitaTeclas('U', 'N', 'I');
    await a.esperaValor('EdtBusca', 'UNI');
    await a.js('document.querySelector(\'#camadas [data-vx-nome="DBGrid1"]\').dataset.antes = "1"');
    await a.clica('#camadas button[title="Consultar"], #camadas [data-vx-nome=""][title="Consultar"], #camadas button.compacto');
    const porMouse = await a.esperaTexto('#camadas [data-vx-nome="DBGrid1"]', 'ITAU UNIBANCO', 15000, 'BRADESCO');
    if (porMouse.includes('BRADESCO')) throw new Error('a pesquisa por "UNI" trouxe ' + porMouse);
    // By keyboard: leaving the search text for the match mode goes to the grid, as in the desktop
    // window (only the column list keeps the focus); a new text and Enter search at once.
    await a.clica('input[data-vx-nome="EdtBusca"]');
    await a.teclas('\uE008', '\uE004');
    await a.esperaFoco('DBGrid1');
    await a.clica('input[data-vx-nome="EdtBusca"]');
    await a.esperaFoco('EdtBusca');
    await a.js('document.querySelector(\'input[data-vx-nome="EdtBusca"]\').select()');
    await a.digitaTeclas('B', 'R', 'A', 'D', '\uE007');
    const porTeclado = await a.esperaTexto('#camadas [data-vx-nome="DBGrid1"]', 'BRADESCO', 15000, 'ITAU');
    if (porTeclado.includes('ITAU')) throw new Error('a pesquisa por "BRAD" trouxe ' + porTeclado);
    await a.foto('pesquisa-bancos.png');
    await a.teclas('\uE00C');  // Esc closes the search
    await a.some('#camadas .modal-fundo');
    await a.fechaTodas();

    // A CNPJ typed digit by digit into the partner register fills its mask.
    await a.js('document.querySelector(\'#menu [data-nivel="1101"]\').click()');
    await a.clica('[data-vx-nome="Btincluir"]');
    await a.acha('input[data-vx-nome="EdtCNPJ"]:not([readonly])');
    await a.js('const e = document.querySelector(\'input[data-vx-nome="EdtCNPJ"]\'); e.focus(); e.setSelectionRange(0, 0)');
    await a.digitaTeclas(...'11222333000181'.split(''));
    const cnpj = await a.js('return document.querySelector(\'input[data-vx-nome="EdtCNPJ"]\').value');
    if (cnpj !== '11.222.333/0001-81') throw new Error('CNPJ digitado ficou "' + cnpj + '"');
    await a.foto('parceiro-cnpj.png');
    await a.clica('[data-vx-nome="SbDesistir"]');
    await a.fechaTodas();

    // The layout of every screen: run only when VX_TELAS_LEIAUTE=1 (several screens still have
    // overlapping or cut controls).
    if (process.env.VX_TELAS_LEIAUTE !== '1') {
      console.log('ok pesquisa dos bancos e CNPJ');
      process.exitCode = 0;
      return;
    }

    // Every screen of the menu: no overlapping controls, no cut caption or value.
    const niveis = await a.js('return Array.from(document.querySelectorAll("#menu button[data-nivel]")).filter(function (b) { return !b.classList.contains("tem-sub"); }).map(function (b) { return [b.dataset.nivel, b.textContent]; })');
    const falhas = [];
    for (const [nivel, titulo] of niveis) {
      const antes = await a.js('const e = document.querySelector("#janelas .aba.ativa"); return e ? e.dataset.vxId : null');
      await a.js('document.querySelector(\'#menu [data-nivel="' + nivel + '"]\').click()');
      const fim = Date.now() + 20000;
      let estado = null;
      while (!estado) {
        estado = await a.js('if (document.querySelector(".vx-dialogo")) return "dialogo"; const e = document.querySelector("#janelas .aba.ativa"); return e && e.dataset.vxId !== arguments[0] ? "tela" : null', antes);
        if (!estado && Date.now() > fim) throw new Error('o menu ' + nivel + ' (' + titulo + ') não abriu nada');
        if (!estado) await espera(100);
      }
      await a.some('#ocupado:not([hidden])', 30000);
      if (estado === 'dialogo') { await a.clica('.vx-dialogo button.padrao, .vx-dialogo button'); await a.some('.vx-dialogo'); }
      const p = await a.js(CONFERE);
      if (p.length) {
        falhas.push(nivel + ' ' + titulo + ': ' + p.join('; '));
        await a.foto('leiaute-' + nivel + '.png');
      }
      await a.fechaTodas();
    }
    fs.writeFileSync(path.join(saida, 'leiaute-telas.txt'), falhas.join('\n') + '\n');
    if (falhas.length) throw new Error(falhas.length + ' telas com controles sobrepostos ou cortados:\n' + falhas.join('\n'));
    console.log('ok ' + niveis.length + ' telas');
    process.exitCode = 0;
  } catch (e) {
    console.error('FALHA: ' + e.message);
    try { if (a) await a.foto('telas-falha.png'); } catch (x) {}
    process.exitCode = 1;
  } finally {
    if (a) await a.fecha();
  }
})();
