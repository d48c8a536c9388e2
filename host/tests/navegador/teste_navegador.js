'use strict';
// Browser test of the host: two headless Chromium sessions through chromedriver's WebDriver API.
// Usage: node teste_navegador.js <host url> <chromedriver port> <artefact folder> <user> <password>
const [, , base, porta, saida, usuario, senha] = process.argv;
const fs = require('fs');
const os = require('os');
const path = require('path');
const ELEM = 'element-6066-11e4-a52e-4f735466cecf';

async function wd(metodo, caminho, corpo) {
  const r = await fetch('http://127.0.0.1:' + porta + caminho, {method: metodo,
    headers: {'Content-Type': 'application/json'}, body: corpo === undefined ? undefined : JSON.stringify(corpo)});
  const j = await r.json();
  if (j.value && j.value.error) throw new Error(caminho + ': ' + j.value.message);
  return j.value;
}
const espera = (ms) => new Promise((r) => setTimeout(r, ms));

class Navegador {
  static async abre(nome) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vx-chromium-'));
    const v = await wd('POST', '/session', {capabilities: {alwaysMatch: {browserName: 'chrome', 'goog:chromeOptions': {
      binary: '/usr/bin/chromium', args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run', '--user-data-dir=' + dir, '--window-size=1366,768']}}}});
    const n = new Navegador(); n.id = v.sessionId; n.nome = nome; n.dir = dir; return n;
  }
  s(c) { return '/session/' + this.id + c; }
  vai(url) { return wd('POST', this.s('/url'), {url}); }
  js(script, ...args) { return wd('POST', this.s('/execute/sync'), {script, args}); }
  async acha(css, ms = 15000) {
    const fim = Date.now() + ms;
    for (;;) {
      try { const e = await wd('POST', this.s('/element'), {using: 'css selector', value: css}); const id = e && (e[ELEM] || e.ELEMENT); if (id) return id; throw new Error('sem id ' + JSON.stringify(e)); }
      catch (x) { if (Date.now() > fim) throw new Error(this.nome + ': não apareceu ' + css + ' (' + x.message + ')'); await espera(100); }
    }
  }
  async some(css, ms = 15000) {
    const fim = Date.now() + ms;
    while (await this.js('return !!document.querySelector(arguments[0])', css)) {
      if (Date.now() > fim) throw new Error(this.nome + ': não sumiu ' + css); await espera(100);
    }
  }
  async texto(css) { return wd('GET', this.s('/element/' + (await this.acha(css)) + '/text')); }
  async esperaTexto(css, esperado, ms = 15000) {
    const fim = Date.now() + ms;
    for (;;) {
      const t = await this.js('const e = document.querySelector(arguments[0]); return e ? e.textContent : null', css);
      if (t !== null && t.includes(esperado)) return t;
      if (Date.now() > fim) throw new Error(this.nome + ': ' + css + ' sem "' + esperado + '" (tem "' + t + '")');
      await espera(100);
    }
  }
  async clica(css) { await wd('POST', this.s('/element/' + (await this.acha(css)) + '/click'), {}); }
  // Two clicks of the mouse at the element's centre, as one double click.
  // The two clicks of a double click, as the browser reports them (the second with a click count of
  // 2), in one go: a mouse driven by WebDriver on a busy machine may land them after the first
  // click's answer has redrawn the row.
  async duploClique(css) {
    await this.acha(css);
    await this.js('const t = document.querySelector(' + JSON.stringify(css) + '); ' +
      '[1, 2].forEach(function (n) { t.dispatchEvent(new MouseEvent("click", {bubbles: true, cancelable: true, detail: n})); })');
  }
  async digita(css, t) { await wd('POST', this.s('/element/' + (await this.acha(css)) + '/value'), {text: t}); }
  async teclas(...t) { await wd('POST', this.s('/actions'), {actions: [{type: 'key', id: 'k', actions:
    t.flatMap(function (c) { return [{type: 'keyDown', value: c}]; }).concat(t.slice().reverse().map(function (c) { return {type: 'keyUp', value: c}; }))}]}); }
  async esperaFoco(nome, ms = 15000) {
    const fim = Date.now() + ms;
    for (;;) {
      const n = await this.js('const e = document.activeElement; const c = e && e.closest("[data-vx-nome]"); return c ? c.dataset.vxNome : null');
      if (n === nome) return;
      if (Date.now() > fim) throw new Error(this.nome + ': o foco não foi para ' + nome + ' (está em ' + n + ')');
      await espera(100);
    }
  }
  async fechaTodas() {
    while (await this.js('return !!document.querySelector("#janelas .aba .x")')) {
      const antes = await this.js('return document.querySelectorAll("#janelas .aba").length');
      await this.clica('#janelas .aba .x');
      const fim = Date.now() + 15000;
      while (await this.js('return document.querySelectorAll("#janelas .aba").length') === antes) {
        if (Date.now() > fim) throw new Error(this.nome + ': a aba não fechou');
        await espera(100);
      }
    }
  }
  async foto(nome) { fs.writeFileSync(path.join(saida, nome), Buffer.from(await wd('GET', this.s('/screenshot')), 'base64')); }
  async fecha() { try { await wd('DELETE', this.s('')); } catch (x) {} fs.rmSync(this.dir, {recursive: true, force: true}); }

  async entra() {
    await this.vai(base);
    await this.digita('#usuario', usuario);
    await this.digita('#senha', senha);
    await this.clica('#entrar');
    await this.acha('#menu [data-nivel="11"]');
  }
  async abreCadastro() {
    await this.js('document.querySelector(\'#menu [data-nivel="11"]\').click()');
    await this.esperaTexto('#janelas .aba.ativa', 'Cores');
    await this.acha('input[data-vx-nome="EdNome"]');
  }
}

(async function () {
  fs.mkdirSync(saida, {recursive: true});
  let a, b;
  try {
    a = await Navegador.abre('A');
    // Without a session only the login page is served.
    await a.vai(base + 'app.js');
    const semSessao = await a.js('return document.body.innerText');
    if (semSessao.includes('vxEnvia')) throw new Error('app.js servido sem sessão');
    await a.entra();
    await a.abreCadastro();
    await a.digita('input[data-vx-nome="EdNome"]', 'AZUL');
    await a.clica('button[data-vx-nome="BtnIncluir"]');
    await a.esperaTexto('.vx-dialogo .texto', 'Deseja incluir este Registro?');

    // A second browser works while the first one's dialog waits, and sees none of it.
    b = await Navegador.abre('B');
    await b.entra();
    await b.abreCadastro();
    if (await b.js('return !!document.querySelector(".vx-dialogo")')) throw new Error('B vê o diálogo de A');
    await b.digita('input[data-vx-nome="EdNome"]', 'ROXO');
    await b.clica('button[data-vx-nome="BtnIncluir"]');
    await b.esperaTexto('.vx-dialogo .texto', 'Deseja incluir este Registro?');
    await b.clica('.vx-dialogo button[data-botao="mbYes"]');
    await b.some('.vx-dialogo');
    await b.esperaTexto('[data-vx-nome="lblStatus"]', 'Registro incluído: ROXO');
    await b.esperaTexto('[data-vx-nome="Grade"]', 'ROXO');
    await b.foto('webhost-navegador-b.png');

    await a.esperaTexto('.vx-dialogo .texto', 'Deseja incluir este Registro?');
    await a.clica('.vx-dialogo button[data-botao="mbYes"]');
    await a.some('.vx-dialogo');
    await a.esperaTexto('[data-vx-nome="lblStatus"]', 'Registro incluído: AZUL');
    const grade = await a.esperaTexto('[data-vx-nome="Grade"]', 'AZUL');
    if (grade.includes('ROXO')) throw new Error('A vê a linha de B');
    await a.foto('webhost-navegador.png');

    // A double click on a row acts on that row.
    await a.js('Array.from(document.querySelectorAll(\'[data-vx-nome="Grade"] td\')).find(function (t) { return t.textContent === "COR 120"; }).dataset.teste = "cor120"');
    await a.duploClique('td[data-teste="cor120"]');
    await a.esperaTexto('[data-vx-nome="lblStatus"]', 'duplo COR 120');

    // A right click opens the control's pop-up menu; its item runs.
    await a.digita('input[data-vx-nome="EdNome"]', 'APAGAR');
    await a.js('const e = document.querySelector(\'input[data-vx-nome="EdNome"]\'); const r = e.getBoundingClientRect(); e.dispatchEvent(new MouseEvent("contextmenu", {bubbles: true, cancelable: true, clientX: r.left + 5, clientY: r.top + 5}))');
    await a.clica('.vx-menu li[data-texto="Limpar nome"]');
    await a.esperaTexto('[data-vx-nome="lblStatus"]', 'nome limpo');
    await a.some('.vx-menu');

    // Keyboard as on the desktop: Tab moves the focus in the form's order, Alt+letter presses the
    // button of that accelerator.
    await a.js('document.querySelector(\'input[data-vx-nome="EdNome"]\').focus()');
    await a.teclas('\uE004');  // Tab
    await a.esperaFoco('EdCep');
    await a.digita('input[data-vx-nome="EdNome"]', 'X');
    await a.teclas('\uE00A', 'i', '\uE00A');  // Alt+I: "&Incluir"
    await a.esperaTexto('.vx-dialogo .texto', 'Deseja incluir este Registro?');
    await a.teclas('\uE00C');  // Esc: "Não"
    await a.some('.vx-dialogo');
    await a.esperaTexto('[data-vx-nome="lblStatus"]', 'Inclusão cancelada');

    // Closing a tab closes its screen.
    await a.fechaTodas();

    // A file dialog uploads the file picked in the browser; the screen reads the copy it got.
    const imagem = path.join(a.dir, 'foto teste.png');
    fs.writeFileSync(imagem, Buffer.from('PNG-teste'));
    await a.js('document.querySelector(\'#menu [data-nivel="24"]\').click()');
    await a.clica('button[data-vx-nome="BtnAnexar"]');
    await a.esperaTexto('.vx-dialogo .titulo', 'Anexar imagem');
    await a.digita('.vx-dialogo input[type="file"]', imagem);
    await a.clica('.vx-dialogo button[data-botao="mbOK"]');
    await a.some('.vx-dialogo');
    await a.esperaTexto('#janelas .aba.ativa', 'foto teste.png 9');
    // A multi-select dialog uploads every file picked, and the screen gets all of them.
    const doc1 = path.join(a.dir, 'contrato.pdf'), doc2 = path.join(a.dir, 'ficha.doc');
    fs.writeFileSync(doc1, Buffer.from('%PDF'));
    fs.writeFileSync(doc2, Buffer.from('ficha!'));
    await a.clica('button[data-vx-nome="BtnAnexarVarios"]');
    await a.esperaTexto('.vx-dialogo .titulo', 'Anexar documentos');
    await a.digita('.vx-dialogo input[type="file"]', doc1 + '\n' + doc2);
    await a.clica('.vx-dialogo button[data-botao="mbOK"]');
    await a.some('.vx-dialogo');
    const aba = await a.esperaTexto('#janelas .aba.ativa', 'ficha.doc 6');
    if (!aba.includes('contrato.pdf 4|')) throw new Error('A: a escolha de dois arquivos chegou como ' + aba);
    await a.fechaTodas();

    // Every screen of the menu, as a user at 1366x768 sees it.
    const niveis = await a.js('return Array.from(document.querySelectorAll("#menu button[data-nivel]")).filter(function (b) { return !b.classList.contains("tem-sub"); }).map(function (b) { return [b.dataset.nivel, b.textContent]; })');
    for (const [nivel, titulo] of niveis) {
      const antes = await a.js('const e = document.querySelector("#janelas .aba.ativa"); return e ? e.dataset.vxId : null');
      await a.js('document.querySelector(\'#menu [data-nivel="' + nivel + '"]\').click()');
      // The screen in front, or the message of a screen that could not open.
      const fim = Date.now() + 15000;
      let estado = null;
      while (!estado) {
        estado = await a.js('if (document.querySelector(".vx-dialogo")) return "dialogo"; const e = document.querySelector("#janelas .aba.ativa"); return e && e.dataset.vxId !== arguments[0] ? "tela" : null', antes);
        if (!estado && Date.now() > fim) throw new Error('A: o menu ' + nivel + ' (' + titulo + ') não abriu nada');
        if (!estado) await espera(100);
      }
      await a.some('#ocupado:not([hidden])');
      await a.foto('tela-' + nivel + (estado === 'dialogo' ? '-mensagem' : '') + '.png');
      if (estado === 'dialogo') { await a.clica('.vx-dialogo button.padrao'); await a.some('.vx-dialogo'); continue; }
      await a.fechaTodas();
    }

    // Leaving ends the session.
    await a.clica('#sair');
    await a.acha('#entrada');
    console.log('ok');
    process.exitCode = 0;
  } catch (e) {
    console.error('FALHA: ' + e.message);
    try { if (a) await a.foto('webhost-navegador-falha-a.png'); if (b) await b.foto('webhost-navegador-falha-b.png'); } catch (x) {}
    process.exitCode = 1;
  } finally {
    if (a) await a.fecha();
    if (b) await b.fecha();
  }
})();
