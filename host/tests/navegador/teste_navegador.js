'use strict';
// Browser test of the host: two headless Chromium sessions through chromedriver's WebDriver API.
// Usage: node teste_navegador.js <host url> <chromedriver port> <artefact folder> <user> <password>
const [, , base, porta, saida, usuario, senha] = process.argv;
const fs = require('fs');
const path = require('path');
const {Navegador, espera, configura} = require('./navegador.js');
configura(base, porta, saida, usuario, senha);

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

    // Typing right after Tab lands in the next field, at once; a masked edit fills from the left,
    // its literal skipped, and the server gets the text; Backspace blanks the last digit.
    await a.js('const e = document.querySelector(\'input[data-vx-nome="EdNome"]\'); e.focus(); e.select()');
    await a.digitaTeclas('A', 'Z', '\uE004', '1', '2', '3', '4', '5', '6', '7', '8', '9');
    await a.esperaValor('EdCep', '12345-678');
    await a.esperaValor('EdNome', 'AZ');
    await a.digitaTeclas('\uE003');  // Backspace
    await a.esperaValor('EdCep', '12345-67_');
    // An incomplete required mask is refused on leaving, as on the desktop; the edit keeps the focus.
    await a.digitaTeclas('\uE004');
    await a.esperaTexto('.vx-dialogo .texto', 'Valor de entrada inválido');
    await a.clica('.vx-dialogo button');
    await a.some('.vx-dialogo');
    await a.esperaFoco('EdCep');
    await a.js('const e = document.querySelector(\'input[data-vx-nome="EdCep"]\'); e.setSelectionRange(8, 8)');
    await a.digitaTeclas('9', '\uE004');
    await a.esperaFoco('EdSenha');
    const cep = await a.noDoServidor('EdCep');
    if (!cep || cep.texto !== '12345-679') throw new Error('A: o servidor tem o CEP ' + JSON.stringify(cep && cep.texto));
    // Shift+Tab goes back in the same order.
    await a.teclas('\uE008', '\uE004');
    await a.esperaFoco('EdCep');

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
