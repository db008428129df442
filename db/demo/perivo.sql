-- Demo data of the application database (dbperivo): municipalities, sectors and their
-- configuration, employees (the same registration numbers and names as the personnel
-- directory's demo data), users and roles, catalogues, processes in every state with parties,
-- history and internal distributions, document groups, variables, templates and documents.
--
-- Processes and documents are created through the server functions, as the program does, so
-- protocols, movements and the reference tables are consistent. Dates are relative to the day
-- of loading. Running the file again changes nothing: each of its two parts stops when its data
-- is there (the second part was added later and also completes a database loaded before it).
--
-- Demo logins (password in lower case): 1001 admin, 1002 protocolo, 1003 gabinete,
-- 1004 distribuicao, 1005 semperfil; 1009 has an empty password and cannot log on.

-- Helpers for this load only (session-local).
CREATE OR REPLACE FUNCTION pg_temp.demo_despachar(p_processo integer, p_data timestamp, p_origem integer,
        p_funcionario integer, p_destino integer, p_tipo integer, p_texto text,
        p_juiz integer DEFAULT 0, p_prazo date DEFAULT NULL) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE v_protocolo integer;
BEGIN
    v_protocolo := gerarprotocolo(p_processo, p_data, p_origem, p_funcionario, NULL, p_destino, 0, p_tipo);
    INSERT INTO tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, strmovimentacao,
            intsetorid, intprotocoloid, intjuizid, dtaprazo)
    VALUES (p_processo, p_tipo, p_data, p_texto, p_origem, v_protocolo, p_juiz,
            coalesce(p_prazo, p_data::date + 2));
    RETURN v_protocolo;
END $$;

CREATE OR REPLACE FUNCTION pg_temp.demo_movimentar(p_processo integer, p_data timestamp, p_setor integer,
        p_tipo integer, p_texto text, p_juiz integer DEFAULT 0, p_prazo date DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, strmovimentacao,
            intsetorid, intprotocoloid, intjuizid, dtaprazo)
    VALUES (p_processo, p_tipo, p_data, p_texto, p_setor,
            (SELECT intprotocoloid FROM tblprocessoreferencia WHERE intprocessoid = p_processo),
            p_juiz, coalesce(p_prazo, p_data::date + 2));
END $$;

CREATE OR REPLACE FUNCTION pg_temp.demo_receber(p_processo integer, p_data timestamp, p_setor integer,
        p_funcionario integer) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    UPDATE tblprotocolo SET intstatusprotocoloid = 2, dtarecebimento = p_data,
           intfuncionariodestinoid = p_funcionario
     WHERE intsetordestinoid = p_setor AND intstatusprotocoloid = 1 AND intprocessoid = p_processo;
    PERFORM gerarmovimentacaoautomatica(p_processo, 6, p_data,
            'Movimentação automática de recebimento do processo.', p_setor);
END $$;

CREATE OR REPLACE FUNCTION pg_temp.demo_cancelar(p_processo integer, p_data timestamp, p_setor integer,
        p_funcionario integer) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE v_protocolo integer;
BEGIN
    SELECT intprotocoloid INTO v_protocolo FROM viewprocesso WHERE intprocessoid = p_processo;
    UPDATE tblprotocolo SET intstatusprotocoloid = 3 WHERE intprotocoloid = v_protocolo;
    INSERT INTO tblmovimentacao (intprocessoid, inttipomovimentacaoid, dtamovimentacao, strmovimentacao,
            intsetorid, intprotocoloid)
    VALUES (p_processo, 7, p_data, 'Cancelamento de protocolo.', p_setor, v_protocolo);
    PERFORM gerarprotocolo(p_processo, p_data, p_setor, p_funcionario, p_data, p_setor, p_funcionario, 7);
END $$;

CREATE OR REPLACE FUNCTION pg_temp.demo_distribuir(p_processo integer, p_data timestamp, p_setor integer,
        p_origem integer, p_destino integer, p_recebido interval, p_devolvido interval) RETURNS void
    LANGUAGE sql AS $$
    INSERT INTO tbldistribuicao (intprocessoid, dtadistribuicao, intfuncionarioorigemid,
            intfuncionariodestinoid, intsetorid, dtarecebimento, dtadevolucao)
    VALUES (p_processo, p_data, p_origem, p_destino, p_setor, p_data + p_recebido, p_data + p_devolvido);
$$;

-- A new process as the registration window makes it: number from the counter (digits of the
-- counter followed by the year), the row, the opening protocol from sector 123 received at once
-- by the registering sector, and the opening movement.
CREATE OR REPLACE FUNCTION pg_temp.demo_processo(p_entrada timestamp, p_setor integer, p_funcionario integer,
        p_orgao integer, p_assunto integer, p_tipodoc integer, p_numerodoc text, p_municipio integer,
        p_objeto text, p_observacao text, p_numero bigint DEFAULT NULL) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    v_sequencia integer;
    v_numero bigint := p_numero;
    v_processo integer;
BEGIN
    IF v_numero IS NULL THEN
        UPDATE tblsequencia SET intsequenciaid = intsequenciaid + 1,
               intano = extract(year FROM current_date)
        RETURNING intsequenciaid INTO v_sequencia;
        v_numero := (v_sequencia::text || extract(year FROM p_entrada)::text)::bigint;
    END IF;
    INSERT INTO tblprocesso (intnumeroprotocolo, inttipoassuntoid, intorgaoid, strobservacao, strobjeto,
            intmunicipiocomarcaid, inttipodocumentoid, dtaentrada, dtaprocesso, strnumerodocumento, intsetorid)
    VALUES (v_numero, p_assunto, p_orgao, p_observacao, p_objeto, p_municipio, p_tipodoc, p_entrada,
            date_trunc('second', p_entrada), p_numerodoc, p_setor)
    RETURNING intprocessoid INTO v_processo;
    PERFORM gerarprotocolo(v_processo, p_entrada, 123, 0, p_entrada + interval '2 minutes', p_setor,
            p_funcionario, 5);
    PERFORM gerarmovimentacaoautomatica(v_processo, 5, p_entrada + interval '2 minutes',
            'Movimentação automática de abertura do processo.', p_setor);
    RETURN v_processo;
END $$;

-- A new document as the registration window makes it: the sector's next number taken
-- atomically, the row, and the automatic registration movement.
CREATE OR REPLACE FUNCTION pg_temp.demo_documento(p_data timestamp, p_setor integer, p_orgao integer,
        p_tipo integer, p_assunto integer, p_titulo text, p_observacao text, p_segredo character,
        p_destinatario integer, p_signatario integer, p_texto text) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    v_contador integer;
    v_sigla text;
    v_documento integer;
BEGIN
    UPDATE tblconfiguracao SET intnumerodocumento = coalesce(intnumerodocumento, -1) + 1
     WHERE intsetorid = p_setor
    RETURNING intnumerodocumento, strabreveaturasetor INTO v_contador, v_sigla;
    INSERT INTO tbldocumento (strnumerodocumento, dtacriacao, inttipodocumentoid, intmunicipiocomarcaid,
            intmunicipiotermoid, intstatusdocumentoid, intdestinatarioid, intsignatarioid, strobservacao,
            bolsegredo, intsetorid, intorgaoid, txtdocumento, strtitulo, intdocumentotipoassuntoid)
    VALUES (v_contador || '/' || extract(year FROM p_data) || '-' || v_sigla, p_data, p_tipo, 1, NULL, 1,
            p_destinatario, p_signatario, p_observacao, p_segredo, p_setor, p_orgao, p_texto, p_titulo,
            p_assunto)
    RETURNING intdocumentoid INTO v_documento;
    PERFORM gerardocumentomovimentacaoautomatica(v_documento, 5, p_data,
            'Movimentação automática de cadastro do documento.', p_setor);
    RETURN v_documento;
END $$;

CREATE OR REPLACE FUNCTION pg_temp.demo_despachar_documento(p_documento integer, p_data timestamp,
        p_origem integer, p_funcionario integer, p_destino integer, p_texto text) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE v_protocolo integer;
BEGIN
    v_protocolo := gerardocumentoprotocolo(p_documento, p_data, p_origem, p_funcionario, NULL, p_destino, 0, 1);
    INSERT INTO tbldocumentomovimentacao (intdocumentoid, intdocumentotipomovimentacaoid, dtamovimentacao,
            strmovimentacao, intsetorid, intdocumentoprotocoloid)
    VALUES (p_documento, 1, p_data, p_texto, p_origem, v_protocolo);
    RETURN v_protocolo;
END $$;

CREATE OR REPLACE FUNCTION pg_temp.demo_receber_documento(p_documento integer, p_data timestamp,
        p_setor integer, p_funcionario integer) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    UPDATE tbldocumentoprotocolo SET intstatusprotocoloid = 2, dtarecebimento = p_data,
           intfuncionariodestinoid = p_funcionario
     WHERE intsetordestinoid = p_setor AND intstatusprotocoloid = 1 AND intdocumentoid = p_documento;
    PERFORM gerardocumentomovimentacaoautomatica(p_documento, 6, p_data,
            'Movimentação automática de recebimento do documento.', p_setor);
END $$;

CREATE OR REPLACE FUNCTION pg_temp.demo_cancelar_documento(p_documento integer, p_data timestamp,
        p_setor integer, p_funcionario integer) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE v_protocolo integer;
BEGIN
    SELECT intdocumentoprotocoloid INTO v_protocolo FROM viewdocumento WHERE intdocumentoid = p_documento;
    UPDATE tbldocumentoprotocolo SET intstatusprotocoloid = 3 WHERE intdocumentoprotocoloid = v_protocolo;
    INSERT INTO tbldocumentomovimentacao (intdocumentoid, intdocumentotipomovimentacaoid, dtamovimentacao,
            strmovimentacao, intsetorid, intdocumentoprotocoloid)
    VALUES (p_documento, 7, p_data, 'Cancelamento de protocolo.', p_setor, v_protocolo);
    PERFORM gerardocumentoprotocolo(p_documento, p_data, p_setor, p_funcionario, p_data, p_setor,
            p_funcionario, 7);
END $$;

-- A copy of a document sent to another sector, optionally forwarded there at once.
CREATE OR REPLACE FUNCTION pg_temp.demo_copia(p_documento integer, p_destino integer, p_data timestamp,
        p_funcionario integer, p_encaminhar boolean) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    v_copia integer;
    v_setor integer;
BEGIN
    INSERT INTO tbldocumento (strnumerodocumento, dtacriacao, inttipodocumentoid, intmunicipiocomarcaid,
            intmunicipiotermoid, intstatusdocumentoid, intdestinatarioid, intsignatarioid, strobservacao,
            bolsegredo, intsetorid, intorgaoid, txtdocumento, strtitulo, intsetordestinoid,
            intdocumentotipoassuntoid)
    SELECT strnumerodocumento, p_data, inttipodocumentoid, 1, NULL, 1, intdestinatarioid, intsignatarioid,
           strobservacao, bolsegredo, intsetorid, intorgaoid, txtdocumento, strtitulo, p_destino,
           intdocumentotipoassuntoid
      FROM tbldocumento WHERE intdocumentoid = p_documento
    RETURNING intdocumentoid, intsetorid INTO v_copia, v_setor;
    PERFORM gerardocumentomovimentacaoautomatica(v_copia, 5, p_data,
            'Movimentação automática de cadastro do documento.', v_setor);
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid)
    SELECT v_copia, intmatriculaid FROM viewdocumentorequerente WHERE intdocumentoid = p_documento;
    IF p_encaminhar THEN
        PERFORM gerardocumentoprotocolo(v_copia, p_data, v_setor, p_funcionario, NULL, p_destino, 0, 1);
        PERFORM gerardocumentomovimentacaoautomatica(v_copia, 15, p_data,
                'Encaminhamento automático do documento.', p_destino);
    END IF;
    RETURN v_copia;
END $$;

-- A number given to another sector: an empty document under the giving sector's next number.
CREATE OR REPLACE FUNCTION pg_temp.demo_liberar_numero(p_data timestamp, p_setor integer, p_orgao integer,
        p_destino integer, p_motivo text) RETURNS integer
    LANGUAGE plpgsql AS $$
DECLARE
    v_contador integer;
    v_sigla text;
    v_documento integer;
BEGIN
    UPDATE tblconfiguracao SET intnumerodocumento = coalesce(intnumerodocumento, -1) + 1
     WHERE intsetorid = p_setor
    RETURNING intnumerodocumento, strabreveaturasetor INTO v_contador, v_sigla;
    INSERT INTO tbldocumento (strnumerodocumento, dtacriacao, intmunicipiocomarcaid, intmunicipiotermoid,
            intstatusdocumentoid, intsetorid, intorgaoid)
    VALUES (v_contador || '/' || extract(year FROM p_data) || '-' || v_sigla, p_data, 1, 1, 1, p_setor, p_orgao)
    RETURNING intdocumentoid INTO v_documento;
    INSERT INTO tbldocumentosetor (intdocumentoid, intsetorid, strmotivo) VALUES (v_documento, p_destino, p_motivo);
    PERFORM gerardocumentomovimentacaoautomatica(v_documento, 5, p_data,
            'Movimentação automática de cadastro do documento.', p_setor);
    RETURN v_documento;
END $$;

DO $demo$
DECLARE
    r record;
    k integer := 0;
    v_p integer;
    v_t timestamp;
    v_numero_primeiro bigint;
    v_doc integer;
    v_copia integer;
    v_parte text;
BEGIN
    IF EXISTS (SELECT 1 FROM tblusuario WHERE intmatriculaid = 1001)
       AND EXISTS (SELECT 1 FROM tblsetor WHERE intsetorid = 1344) THEN
        RAISE NOTICE 'demo data already loaded: nothing to do';
        RETURN;
    END IF;

    -- Municipalities of the state; municipality 1 (the placeholder of every new process and the
    -- comarca of every document) is the capital, seat of the court.
    UPDATE tblmunicipio SET strmunicipio = 'Goiânia' WHERE intmunicipioid = 1;
    INSERT INTO tblmunicipio (intmunicipioid, strmunicipio) VALUES
        (2, 'Anápolis'),
        (3, 'Aparecida de Goiânia'),
        (4, 'Rio Verde'),
        (5, 'Luziânia'),
        (6, 'Formosa'),
        (7, 'Itumbiara'),
        (8, 'Catalão'),
        (9, 'Jataí'),
        (10, 'Senador Canedo'),
        (11, 'Trindade'),
        (12, 'Águas Lindas de Goiás'),
        (13, 'Valparaíso de Goiás'),
        (14, 'Caldas Novas'),
        (15, 'Goianésia'),
        (16, 'Mineiros'),
        (17, 'Inhumas'),
        (18, 'Quirinópolis'),
        (19, 'Morrinhos'),
        (20, 'Porangatu'),
        (21, 'Cidade de Goiás'),
        (22, 'Pirenópolis'),
        (23, 'Uruaçu'),
        (24, 'Posse'),
        (25, 'São Luís de Montes Belos'),
        (26, 'Niquelândia'),
        (27, 'Iporá'),
        (28, 'Ceres'),
        (29, 'Itaberaí'),
        (30, 'Santa Helena de Goiás');

    -- Sectors: the same ids and names as the directory's work units. 123, the origin of every
    -- opening protocol, has no row on purpose.
    INSERT INTO tblsetor (intsetorid, strsetor, bolregistroinativo, intorgaoid) VALUES
        (1344, 'Divisão de Protocolo Geral', 'N', 1),
        (1313, 'Seção de Protocolo Administrativo', 'N', 1),
        (1356, 'Divisão de Distribuição', 'N', 1),
        (7, 'Gabinete da Presidência', 'N', 1),
        (1355, 'Gabinete da Corregedoria-Geral', 'N', 2),
        (1795, 'Seção de Arquivo Geral', 'N', 1),
        (1325, 'Coordenadoria de Auditoria Interna', 'N', 1),
        (1400, 'Secretaria da 1ª Câmara Cível', 'N', 1),
        (1401, 'Secretaria da 2ª Câmara Cível', 'N', 1),
        (1410, 'Secretaria da 1ª Câmara Criminal', 'N', 1),
        (1500, 'Diretoria-Geral', 'N', 1),
        (1510, 'Diretoria de Recursos Humanos', 'N', 1),
        (1520, 'Diretoria Financeira', 'N', 1),
        (1530, 'Diretoria de Informática', 'N', 1),
        (1540, 'Assessoria Jurídica da Presidência', 'N', 1),
        (1600, 'Divisão de Engenharia e Arquitetura', 'N', 1),
        (1610, 'Divisão de Material e Patrimônio', 'N', 1),
        (1620, 'Comissão Permanente de Licitação', 'N', 1),
        (2010, 'Divisão de Correições e Inspeções', 'N', 2),
        (2020, 'Assessoria Correicional', 'N', 2),
        (1999, 'Seção de Microfilmagem', 'S', 1);
    INSERT INTO tblconfiguracao (intsetorid, intnumerodocumento, strabreveaturasetor, dtainstalacao) VALUES
        (1344, 122, 'DIPRO', DATE '2005-03-01' + 0),
        (1313, 40, 'SEPAD', DATE '2005-03-01' + 17),
        (1356, 75, 'DIDIS', DATE '2005-03-01' + 34),
        (7, 310, 'GAPRE', DATE '2005-03-01' + 51),
        (1355, 58, 'GACOR', DATE '2005-03-01' + 68),
        (1795, 12, 'SEARQ', DATE '2005-03-01' + 85),
        (1325, 9, 'AUDIN', DATE '2005-03-01' + 102),
        (1400, 201, 'SC1CC', DATE '2005-03-01' + 119),
        (1401, 187, 'SC2CC', DATE '2005-03-01' + 136),
        (1410, 96, 'SC1CR', DATE '2005-03-01' + 153),
        (1500, 144, 'DG', DATE '2005-03-01' + 170),
        (1510, 402, 'DRH', DATE '2005-03-01' + 187),
        (1520, 88, 'DIFIN', DATE '2005-03-01' + 204),
        (1530, 31, 'DINF', DATE '2005-03-01' + 221),
        (1540, 67, 'ASJUR', DATE '2005-03-01' + 238),
        (1600, 19, 'DENG', DATE '2005-03-01' + 255),
        (1610, 53, 'DIMAP', DATE '2005-03-01' + 272),
        (1620, 27, 'CPL', DATE '2005-03-01' + 289),
        (2010, 34, 'DICOR', DATE '2005-03-01' + 306),
        (2020, NULL, 'ASCOR', DATE '2005-03-01' + 323);

    -- Employees (mirror of the directory).
    INSERT INTO tblfuncionario (intmatriculaid, strfuncionario, bolfuncionario) VALUES
        (1001, 'Ricardo Almeida Prado', 1),
        (1020, 'Cláudia Regina Moura', 1),
        (1002, 'Maria José da Conceição', 1),
        (1005, 'Antônio Carlos Ferreira', 1),
        (1006, 'Luíza D''Ávila Souza', 1),
        (1007, 'João Batista Nogueira', 1),
        (1008, 'Sebastião Rodrigues Lima', 1),
        (1009, 'Ana Cláudia Pereira', 1),
        (1004, 'Fernanda Ribeiro Lopes', 1),
        (1010, 'Márcio Antônio Teixeira', 1),
        (1011, 'Patrícia Gonçalves Dias', 1),
        (1012, 'Rogério Mendes Barbosa', 1),
        (1050, 'Beatriz Helena Sá', 1),
        (1013, 'Helena Cristina Araújo', 1),
        (1014, 'Gustavo Henrique Siqueira', 1),
        (1015, 'Vânia Lúcia Carvalho', 1),
        (1016, 'Leonardo Fábio Cunha', 1),
        (1017, 'Simone Aparecida Rocha', 1),
        (1018, 'Wellington Santos Braga', 1),
        (1019, 'Raimundo Nonato Alves', 1),
        (1021, 'Edna Maria Fontes', 1),
        (1003, 'Paulo Henrique Vasconcelos', 1),
        (1022, 'Juliana Martins Freitas', 1),
        (1023, 'Denise Oliveira Campos', 1),
        (1024, 'Carlos Eduardo Pimentel', 1),
        (1025, 'Sandra Regina Bueno', 1),
        (1026, 'Marcelo Augusto Rezende', 1),
        (1027, 'Tânia Cristina Moraes', 1),
        (1028, 'Luiz Fernando Guimarães', 1),
        (1029, 'Adriana Queiroz Machado', 1),
        (1030, 'Rosângela Maria Duarte', 1),
        (1031, 'Fábio Júnior Camargo', 1),
        (1032, 'Kátia Fernandes Leão', 1),
        (1033, 'Eduardo Sérgio Monteiro', 1),
        (1034, 'Lúcia Helena Sampaio', 1),
        (1035, 'Thiago César Andrade', 1),
        (1036, 'Renata Cordeiro Melo', 1),
        (1037, 'Alexandre Magno Peixoto', 1),
        (1038, 'Cristiane Vieira Lacerda', 1),
        (1039, 'Jorge Luís Magalhães', 1),
        (1040, 'Mônica Batista Rangel', 1),
        (1041, 'Valdir Pereira Coelho', 1),
        (1042, 'Silvana Torres Arruda', 1),
        (1043, 'Roberto Carlos Figueira', 1),
        (1044, 'Eliane Farias Porto', 1),
        (1045, 'Francisco de Assis Lobo', 1),
        (1046, 'Mariana Castro Valadares', 1),
        (1047, 'Daniela Prates Fonseca', 1),
        (1048, 'Otávio Augusto Tavares', 1),
        (1049, 'Geraldo Magela Pinto', 1);

    -- Users: strpassword is ';' followed by the first 15 MD5 bytes, in upper-case hex.
    INSERT INTO tblusuario (intmatriculaid, strusuario, strpassword, strsenhamd5) VALUES
        (1001, '1001', '3B' || upper(left(md5('admin'), 30)), md5('admin')),
        (1002, '1002', '3B' || upper(left(md5('protocolo'), 30)), md5('protocolo')),
        (1003, '1003', '3B' || upper(left(md5('gabinete'), 30)), md5('gabinete')),
        (1004, '1004', '3B' || upper(left(md5('distribuicao'), 30)), md5('distribuicao')),
        (1005, '1005', '3B' || upper(left(md5('semperfil'), 30)), md5('semperfil'));
    INSERT INTO tblusuarioperfil (intusuarioid, intperfilid)
        SELECT 1001, intperfilid FROM tblperfil WHERE strperfil LIKE 'roldbperivo%';
    INSERT INTO tblusuarioperfil (intusuarioid, intperfilid)
        SELECT 1002, intperfilid FROM tblperfil WHERE strperfil IN ('roldbperivocadastroprocesso', 'roldbperivocadastroprocessoexcepcional', 'roldbperivomovimentar', 'roldbperivoreceber', 'roldbperivocancelarprotocolo', 'roldbperivocadastrodocumento', 'roldbperivomovimentardocumento', 'roldbperivoreceberdocumento', 'roldbperivocancelarprotocolodocumento');
    INSERT INTO tblusuarioperfil (intusuarioid, intperfilid)
        SELECT 1003, intperfilid FROM tblperfil WHERE strperfil IN ('roldbperivomovimentar', 'roldbperivoreceber', 'roldbperivocancelarprotocolo', 'roldbperivocadastrodocumento', 'roldbperivomovimentardocumento', 'roldbperivoreceberdocumento');
    INSERT INTO tblusuarioperfil (intusuarioid, intperfilid)
        SELECT 1004, intperfilid FROM tblperfil WHERE strperfil IN ('roldbperivomovimentar', 'roldbperivoreceber', 'roldbperivocadastrodocumento', 'roldbperivomovimentardocumento', 'roldbperivoreceberdocumento');
    -- The role outside the program's family, granted to the administrator as well.
    INSERT INTO tblusuarioperfil (intusuarioid, intperfilid)
        SELECT 1001, intperfilid FROM tblperfil WHERE strperfil = 'rolconsultaexterna';

    -- Catalogues.
    INSERT INTO tblstatusprocesso (intstatusprocessoid, strstatusprocesso) VALUES
        (2, 'Arquivado'), (3, 'Concluído'), (4, 'Sobrestado');
    INSERT INTO tblstatusdocumento (intstatusdocumentoid, strstatusdocumento) VALUES (2, 'Arquivado');
    INSERT INTO tbltipoassunto (inttipoassuntoid, strtipoassunto) VALUES
        (1, 'Aposentadoria'),
        (2, 'Licença-prêmio'),
        (3, 'Férias'),
        (4, 'Diárias'),
        (5, 'Pedido de providências'),
        (6, 'Reclamação disciplinar'),
        (7, 'Sindicância'),
        (8, 'Processo administrativo disciplinar'),
        (9, 'Aquisição de material'),
        (10, 'Licitação'),
        (11, 'Contratação de serviços'),
        (12, 'Progressão funcional'),
        (13, 'Averbação de tempo de serviço'),
        (14, 'Remoção de servidor'),
        (15, 'Cessão de servidor'),
        (16, 'Auxílio-saúde'),
        (17, 'Correição ordinária'),
        (18, 'Consulta administrativa'),
        (19, 'Reforma de prédio');
    INSERT INTO tbltipoparticipacao (inttipoparticipacaoid, strtipoparticipacao, bolativopassivo) VALUES
        (1, 'Requerente', 'Ativo'),
        (2, 'Interessado', 'Ativo'),
        (3, 'Requerido', 'Passivo'),
        (4, 'Reclamante', 'Ativo'),
        (5, 'Reclamado', 'Passivo'),
        (6, 'Sindicado', 'Passivo'),
        (7, 'Representante', 'Ativo'),
        (8, 'Fornecedor', 'Passivo');
    INSERT INTO tbltipoassuntotipoparticipacao (inttipoassuntoid, inttipoparticipacaoid) VALUES
        (1, 1),
        (1, 2),
        (2, 1),
        (2, 2),
        (3, 1),
        (3, 2),
        (4, 1),
        (4, 2),
        (5, 1),
        (5, 2),
        (5, 3),
        (5, 4),
        (5, 5),
        (5, 6),
        (5, 7),
        (6, 1),
        (6, 2),
        (6, 3),
        (6, 4),
        (6, 5),
        (6, 6),
        (6, 7),
        (7, 1),
        (7, 2),
        (7, 3),
        (7, 4),
        (7, 5),
        (7, 6),
        (7, 7),
        (8, 1),
        (8, 2),
        (8, 3),
        (8, 4),
        (8, 5),
        (8, 6),
        (8, 7),
        (9, 1),
        (9, 2),
        (9, 8),
        (10, 1),
        (10, 2),
        (10, 8),
        (11, 1),
        (11, 2),
        (11, 8),
        (12, 1),
        (12, 2),
        (13, 1),
        (13, 2),
        (14, 1),
        (14, 2),
        (15, 1),
        (15, 2),
        (16, 1),
        (16, 2),
        (17, 1),
        (17, 2),
        (17, 3),
        (18, 1),
        (18, 2),
        (19, 1),
        (19, 2),
        (19, 8);
    INSERT INTO tbltipomovimentacao (inttipomovimentacaoid, strtipomovimentacao, bolautomatica, bolgeraprotocolo,
            intstatusprocessoid, bolprazo, boldistribuicao) VALUES
        (1, 'Encaminhamento', false, true, 0, 'N', 'N'),
        (2, 'Despacho', false, false, 0, 'N', 'N'),
        (3, 'Juntada de documento', false, false, 0, 'N', 'N'),
        (4, 'Conclusão para decisão', false, false, 0, 'N', 'N'),
        (8, 'Distribuição ao juiz-corregedor', false, false, 0, 'N', 'S'),
        (9, 'Encaminhamento com prazo', false, true, 0, 'S', 'N'),
        (10, 'Arquivamento', false, false, 2, 'N', 'N'),
        (11, 'Desarquivamento', false, false, 1, 'N', 'N'),
        (12, 'Sobrestamento', false, false, 4, 'N', 'N'),
        (13, 'Decisão final', false, false, 3, 'N', 'N'),
        (14, 'Diligência', false, false, 0, 'S', 'N'),
        (16, 'Devolução ao setor de origem', false, true, 0, 'N', 'N');
    INSERT INTO tbltipodocumento (inttipodocumentoid, strtipodocumento, boldocumento) VALUES
        (1, 'Ofício', true),
        (2, 'Memorando', true),
        (3, 'Requerimento', false),
        (4, 'Petição', false),
        (5, 'Portaria', true),
        (6, 'Despacho', true),
        (7, 'Certidão', true),
        (8, 'Ofício-Circular', true),
        (9, 'Representação', false),
        (10, 'Correspondência eletrônica', false);
    INSERT INTO tbljuiz (intjuizid, strjuiz) VALUES
        (1, 'Dr. Aureliano Albuquerque Amorim'),
        (2, 'Dra. Sirlei Martins da Costa'),
        (3, 'Dr. Reinaldo Alves Ferreira'),
        (4, 'Dra. Maria Cristina Costa'),
        (5, 'Dr. Átila Naves Amaral'),
        (6, 'Dra. Stefane Fiúza Cançado');
    INSERT INTO tbldocumentotipoassunto (intdocumentotipoassuntoid, strdocumentotipoassunto) VALUES
        (1, 'Administrativo'), (2, 'Gestão de pessoas'), (3, 'Orçamento e finanças'), (4, 'Correição'),
        (5, 'Tecnologia da informação');
    INSERT INTO tbldocumentotipomovimentacao (intdocumentotipomovimentacaoid, strtipomovimentacao, bolautomatica,
            bolgeraprotocolo, intstatusdocumentoid) VALUES
        (2, 'Juntada', false, false, 0), (3, 'Despacho', false, false, 0), (4, 'Arquivamento', false, false, 2),
        (8, 'Ciência', false, false, 0);
    -- External parties are numbered far above every registration number (they share
    -- viewfuncionario's key column with the employees); the processes below name them as R<n>,
    -- meaning 900000000 + n.
    INSERT INTO tblrequerente (intrequerenteid, strrequerente) VALUES
        (900000001, 'Joana D''Arc Conceição'),
        (900000002, 'Sindicato dos Servidores do Poder Judiciário de Goiás'),
        (900000003, 'Ministério Público do Estado de Goiás'),
        (900000004, 'Ordem dos Advogados do Brasil – Seção Goiás'),
        (900000005, 'Município de Anápolis'),
        (900000006, 'José Raimundo dos Santos'),
        (900000007, 'Francisca Maria de Jesus'),
        (900000008, 'Construtora Planalto Central Ltda.'),
        (900000009, 'Associação dos Magistrados do Estado de Goiás'),
        (900000010, 'Defensoria Pública do Estado de Goiás'),
        (900000011, 'Manoel Messias Ribeiro'),
        (900000012, 'Tereza Cristina d''Oliveira Bastos'),
        (900000013, 'Irmãos Ávila Comércio de Papéis Ltda.'),
        (900000014, 'Cartório do 2º Ofício de Notas de Rio Verde'),
        (900000015, 'Sebastiana Aparecida Gomes');
    PERFORM orvel_ajustar_sequencias();

    -- Document groups, variables and templates.
    INSERT INTO tbldocumentogrupo (intdocumentogrupoid, strgrupo, strobservacao) VALUES
        (1, 'Ofícios', 'Correspondência externa e entre órgãos.'),
        (2, 'Memorandos', 'Comunicação interna entre setores.'),
        (3, 'Certidões', 'Certidões expedidas pelos setores.'),
        (4, 'Portarias', NULL);
    INSERT INTO tbldocumentovariavel (strdocumentovariavel, boltipo, bolmultiplo, strsql, strbanco) VALUES
        ('ASSUNTO', 'N', 'N', NULL, NULL),
        ('DATA POR EXTENSO', 'N', 'N', NULL, NULL),
        ('MUNICIPIO', 'S', 'N', 'select strmunicipio as campo from viewmunicipio where intmunicipioid = :intmunicipiocomarcaid', 'O'),
        ('NOME DO DESTINATARIO', 'S', 'N', 'select strfuncionario as campo from viewdocumentofuncionario where intmatriculaid = (select intdestinatarioid from tbldocumento where intdocumentoid = :intdocumentoid)', 'O'),
        ('SETOR', 'S', 'N', 'select strsetor as campo from viewsetor where intsetorid = :intsetorid', 'O'),
        ('ORGAO', 'S', 'N', 'select strorgao as campo from tblorgao where intorgaoid = :intorgaoid', 'O'),
        ('PARTES', 'S', 'S', 'select strfuncionario as campo from viewdocumentorequerente where intdocumentoid = :intdocumentoid order by strfuncionario', 'O'),
        ('NOME DO SIGNATARIO', 'S', 'N', 'select strfuncionario as campo from vw_funcionario where intmatriculaid = :intsignatarioid', 'N'),
        ('CARGO DO SIGNATARIO', 'S', 'N', 'select strcargo as campo from vewfuncionario where intmatriculaid = :intsignatarioid', 'N'),
        ('PAUTA DA SESSAO', 'S', 'N', 'select strpauta as campo from tblsessao order by dtasessao desc', 'Q'),
        ('PROTOCOLO LUMBRA SG', 'S', 'N', 'select pkprotocolo as campo from tblprotocolo where txassunto = ''A''', 'L');
    INSERT INTO tbldocumentomodelo (intdocumentomodeloid, intgrupoid, strtitulo, strobservacao, txtdocumentomodelo) VALUES
        (1, 1, 'OFICIO PADRAO', 'Ofício de encaminhamento de expediente.', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 <<MUNICIPIO>>, <<DATA POR EXTENSO>>.\par
\par
A(o) Senhor(a)\par
<<NOME DO DESTINATARIO>>\par
<<SETOR>>\par
\par
Assunto: <<ASSUNTO>>\par
\par
Senhor(a),\par
Cumprimentando-o(a) cordialmente, encaminho a Vossa Senhoria, para conhecimento e provid\''eancias cab\''edveis, o expediente em refer\''eancia, de interesse de <<PARTES>>.\par
\par
Atenciosamente,\par
\par
<<NOME DO SIGNATARIO>>\par
<<CARGO DO SIGNATARIO>>\par
}'),
        (2, 2, 'MEMORANDO INTERNO', '', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 MEMORANDO\par
De: <<SETOR>>\par
Para: <<NOME DO DESTINATARIO>>\par
Assunto: <<ASSUNTO>>\par
\par
Solicito a gentileza de verificar a situa\''e7\''e3o funcional dos servidores abaixo relacionados:\par
<<PARTES>>\par
\par
<<NOME DO SIGNATARIO>>\par
<<CARGO DO SIGNATARIO>>\par
}'),
        (3, 3, 'CERTIDAO DE TRAMITACAO', 'Certidão sobre o andamento de expediente.', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 CERTID\''c3O\par
Certifico, para os devidos fins, que tramita nesta <<SETOR>>, do(a) <<ORGAO>>, o expediente de interesse de <<PARTES>>, relativo a <<ASSUNTO>>.\par
O referido \''e9 verdade e dou f\''e9.\par
<<MUNICIPIO>>, <<DATA POR EXTENSO>>.\par
\par
<<NOME DO SIGNATARIO>>\par
}'),
        (4, 4, 'PORTARIA DE DESIGNACAO', 'Designação de servidor para comissão.', '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 PORTARIA\par
O(A) <<CARGO DO SIGNATARIO>>, no uso de suas atribui\''e7\''f5es legais e regimentais, RESOLVE:\par
Art. 1\''ba Designar <<NOME DO DESTINATARIO>> para compor a comiss\''e3o de que trata a pauta: <<PAUTA DA SESSAO>>.\par
Art. 2\''ba Esta Portaria entra em vigor na data de sua publica\''e7\''e3o.\par
\par
<<NOME DO SIGNATARIO>>\par
}');
    PERFORM orvel_ajustar_sequencias();

    -- Processes, oldest first. Scenarios: N registered only; R1400 received by the 1st civil
    -- chamber; T1356 and P sent and awaiting receipt; C cancelled and re-issued; CR cancelled,
    -- re-issued and sent again; M through distribution (judge) and the presidency (deadline);
    -- A archived; D received by the distribution division and handed to its employees; CO through
    -- the Corregedoria, awaiting receipt in its inspection division; S suspended; F decided,
    -- then archived.
    FOR r IN SELECT * FROM (VALUES
        (1, 400, 1344, 1002, 1, 1, 3, 's/n', 2, 'Aposentadoria voluntária por tempo de contribuição.', 'Certidão de tempo de serviço; cópia de documentos pessoais.', 'F', 'F1049:1'),
        (2, 380, 1344, 1005, 1, 10, 1, '45/2024', 1, 'Pregão eletrônico para aquisição de mobiliário para os fóruns do interior.', 'Termo de referência.', 'A', 'R8:8,F1043:2'),
        (3, 300, 1313, 1008, 1, 3, 3, 's/n', 1, 'Alteração do período de férias do exercício.', '  ', 'R1400', 'F1023:1'),
        (4, 250, 1344, 1002, 1, 6, 4, '12/2024', 3, 'Reclamação contra demora na expedição de alvará.', 'Cópia da petição inicial.', 'CO', 'R1:4,R14:5'),
        (5, 220, 1344, 1006, 1, 5, 1, '88/2024', 4, 'Pedido de providências quanto à estrutura do fórum de Rio Verde.', 'Fotografias do prédio.', 'M', 'R5:2,R2:1'),
        (6, 200, 1344, 1002, 1, 19, 2, '15/2024', 5, 'Reforma da cobertura do fórum de Luziânia.', 'Projeto básico e orçamento.', 'D', 'F1039:2'),
        (7, 180, 1344, 1005, 1, 12, 3, 's/n', 1, 'Progressão funcional por merecimento.', '  ', 'S', 'F1031:1'),
        (8, 150, 1344, 1002, 1, 2, 3, 's/n', 1, 'Licença-prêmio referente ao quinquênio 2018-2023.', '  ', 'C', 'R7:1'),
        (9, 140, 1344, 1006, 1, 9, 2, '21/2024', 1, 'Aquisição de toner e papel A4 para as comarcas do interior.', 'Planilha de consumo.', 'CR', 'R13:8,F1041:2'),
        (10, 120, 1344, 1002, 1, 16, 3, 's/n', 1, 'Reembolso de auxílio-saúde.', 'Recibos e notas fiscais.', 'R1400', 'F1022:1'),
        (11, 100, 1344, 1007, 1, 14, 3, 's/n', 6, 'Remoção a pedido para a comarca de Formosa.', '  ', 'M', 'F1025:1'),
        (12, 90, 1313, 1009, 1, 13, 3, 's/n', 1, 'Averbação de tempo de serviço prestado à iniciativa privada.', 'Certidão do INSS.', 'A', 'R11:1'),
        (13, 80, 1344, 1002, 1, 8, 9, '7/2025', 1, 'Processo administrativo disciplinar – apuração de falta funcional.', 'Autos da sindicância.', 'CO', 'R4:7,F1048:6'),
        (14, 70, 1344, 1005, 1, 11, 1, '102/2025', 1, 'Contratação de empresa de vigilância armada.', 'Minuta do contrato.', 'D', 'R8:8'),
        (15, 60, 1344, 1002, 1, 4, 2, '33/2025', 8, 'Pagamento de diárias – correição na comarca de Catalão.', '  ', 'R1400', 'F1045:1'),
        (16, 55, 1344, 1006, 1, 15, 1, '210/2025', 2, 'Cessão de servidora ao Município de Anápolis.', 'Ofício do município.', 'T1356', 'R5:2,F1036:1'),
        (17, 45, 1344, 1002, 1, 7, 9, '3/2025', 1, 'Sindicância para apurar extravio de autos.', '  ', 'C', 'F1019:6'),
        (18, 40, 1344, 1007, 1, 17, 1, '15/2025', 7, 'Correição ordinária na comarca de Itumbiara.', 'Cronograma de trabalhos.', 'CO', 'R14:2'),
        (19, 35, 1344, 1002, 1, 18, 1, '40/2025', 1, 'Consulta sobre contagem de prazo em recesso forense.', '  ', 'M', 'R9:1'),
        (20, 30, 1344, 1005, 1, 1, 3, 's/n', 1, 'Aposentadoria por invalidez.', 'Laudo da junta médica.', 'D', 'R15:1'),
        (21, 25, 1344, 1002, 1, 9, 2, '48/2025', 1, 'Aquisição de computadores para a Diretoria de Informática.', '  ', 'T1356', 'F1035:2'),
        (22, 20, 1344, 1006, 1, 3, 3, 's/n', 1, 'Interrupção de férias por necessidade do serviço.', '  ', 'P', 'F1003:1'),
        (23, 15, 1344, 1002, 1, 5, 4, '5/2025', 1, 'Pedido de providências de Tereza Cristina d''Oliveira Bastos quanto a certidão de objeto e pé.', '  ', 'R1400', 'R12:1'),
        (24, 12, 1313, 1008, 1, 2, 3, 's/n', 1, 'Conversão de licença-prêmio em pecúnia.', '  ', 'CR', 'F1027:1'),
        (25, 10, 1344, 1002, 1, 6, 4, '9/2025', 1, 'Reclamação sobre atendimento no balcão da secretaria.', '  ', 'P', 'R1:4'),
        (26, 8, 1344, 1005, 1, 10, 1, '130/2025', 1, 'Registro de preços para serviços de limpeza.', '  ', 'T1356', 'R8:8'),
        (27, 5, 1344, 1002, 1, 12, 3, 's/n', 1, 'Progressão funcional por titulação.', 'Diploma de pós-graduação.', 'N', 'F1034:1'),
        (28, 3, 1344, 1006, 1, 16, 3, 's/n', 1, 'Inclusão de dependente no auxílio-saúde.', '  ', 'N', 'F1011:1'),
        (29, 2, 1344, 1002, 1, 0, 0, 'sn', 1, '  ', '  ', 'N', ''),
        (30, 1, 1344, 1002, 1, 19, 2, '60/2025', 1, 'Manutenção do sistema de climatização do Palácio da Justiça.', '  ', 'P', 'F1040:2'),
        (31, 365, 1344, 1002, 2, 17, 1, '1/2024', 24, 'Correição extraordinária na comarca de Posse.', '  ', 'CO', 'R3:2')
        ) AS t(n, dias, setor, func, orgao, assunto, tipodoc, numerodoc, municipio, objeto, observacao, cenario, partes)
        ORDER BY n
    LOOP
        v_t := (current_date - r.dias) + time '08:30' + r.n * interval '7 minutes';
        -- The Corregedoria's process is an exceptional registration: its typed number equals the
        -- first process's number, which is allowed because numbers are unique per órgão.
        v_p := pg_temp.demo_processo(v_t, r.setor, r.func, r.orgao, r.assunto, r.tipodoc, r.numerodoc,
                                     r.municipio, r.objeto, r.observacao,
                                     CASE WHEN r.orgao = 2 THEN v_numero_primeiro END);
        IF r.n = 1 THEN
            SELECT intnumeroprotocolo INTO v_numero_primeiro FROM tblprocesso WHERE intprocessoid = v_p;
        END IF;

        IF r.partes <> '' THEN
            FOREACH v_parte IN ARRAY string_to_array(r.partes, ',') LOOP
                IF left(v_parte, 1) = 'F' THEN
                    INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid)
                    VALUES (v_p, split_part(substr(v_parte, 2), ':', 1)::integer, split_part(v_parte, ':', 2)::integer);
                ELSE
                    INSERT INTO tblprocessorequerente (intprocessoid, intrequerenteid, inttipoparticipacaoid)
                    VALUES (v_p, 900000000 + split_part(substr(v_parte, 2), ':', 1)::integer,
                            split_part(v_parte, ':', 2)::integer);
                END IF;
            END LOOP;
        END IF;

        CASE r.cenario
        WHEN 'N' THEN
            NULL;
        WHEN 'R1400' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1400, 1,
                    'Encaminhado para análise e manifestação.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '1 day 4 hours', 1400, 1003);
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '1 day 6 hours', 1400, 3,
                    'Juntada de informações prestadas pela secretaria.');
        WHEN 'T1356' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1356, 1,
                    'À Divisão de Distribuição, para as providências cabíveis.');
        WHEN 'P' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '5 hours', r.setor, r.func, 1400, 1,
                    'Urgente: prazo regimental em curso.');
        WHEN 'C' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1401, 1,
                    'Encaminhado por engano à 2ª Câmara Cível.');
            PERFORM pg_temp.demo_cancelar(v_p, v_t + interval '1 day 3 hours', r.setor, r.func);
        WHEN 'CR' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1401, 1,
                    'Para manifestação.');
            PERFORM pg_temp.demo_cancelar(v_p, v_t + interval '1 day 2 hours', r.setor, r.func);
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '2 days', r.setor, r.func, 1400, 1,
                    'Reencaminhado ao setor correto.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '2 days 2 hours', 1400, 1022);
        WHEN 'M' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1356, 1,
                    'Para distribuição.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '1 day 2 hours', 1356, 1004);
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '1 day 5 hours', 1356, 8,
                    'Distribuído por sorteio.', 1 + r.n % 6);
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '2 days', 1356, 1004, 7, 9,
                    'Ao Gabinete da Presidência, com prazo para manifestação.', 0, (v_t + interval '17 days')::date);
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '2 days 3 hours', 7, 1013);
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '2 days 6 hours', 7, 2,
                    'Ciente. Aguarde-se o decurso do prazo.');
            PERFORM pg_temp.demo_distribuir(v_p, v_t + interval '2 days 4 hours', 7, 1013,
                    CASE WHEN r.n % 2 = 0 THEN 1014 ELSE 1015 END,
                    CASE WHEN r.n % 2 = 0 THEN interval '1 hour' END,
                    CASE WHEN r.n % 2 = 0 THEN interval '1 day' END);
        WHEN 'A' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1795, 1,
                    'Ao arquivo geral.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '1 day 3 hours', 1795, 1019);
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '1 day 5 hours', 1795, 10,
                    'Arquivem-se os autos.');
        WHEN 'D' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1356, 1,
                    'Para instrução.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '1 day 2 hours', 1356, 1010);
            k := k + 1;
            PERFORM pg_temp.demo_distribuir(v_p, v_t + interval '1 day 3 hours', 1356, 1012,
                    (ARRAY[1011, 1010, 1050])[k],
                    (ARRAY[interval '2 hours', interval '20 hours', NULL])[k],
                    (ARRAY[interval '4 days', NULL, NULL])[k]);
        WHEN 'CO' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1355, 1,
                    'À Corregedoria-Geral da Justiça.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '1 day 4 hours', 1355, 1016);
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '1 day 6 hours', 1355, 2,
                    'Autue-se e encaminhe-se à Divisão de Correições.');
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '2 days', 1355, 1016, 2010, 1,
                    'Para instrução.');
        WHEN 'S' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1500, 1,
                    'À Diretoria-Geral.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '1 day 1 hour', 1500, 1028);
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '1 day 4 hours', 1500, 12,
                    'Sobrestado até a aprovação do novo plano de cargos.');
        WHEN 'F' THEN
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', r.setor, r.func, 1540, 1,
                    'Para parecer jurídico.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '1 day 2 hours', 1540, 1037);
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '5 days', 1540, 13,
                    'Deferido o pedido, nos termos do parecer.');
            PERFORM pg_temp.demo_despachar(v_p, v_t + interval '6 days', 1540, 1037, 1795, 16,
                    'Ao arquivo, após as anotações.');
            PERFORM pg_temp.demo_receber(v_p, v_t + interval '6 days 3 hours', 1795, 1021);
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '6 days 5 hours', 1795, 10,
                    'Arquivado.');
        END CASE;
    END LOOP;


    -- Documents.
    -- 1. DIPRO's letter to the distribution division, dispatched and received there.
    v_t := (current_date - 60) + time '10:00';
    v_doc := pg_temp.demo_documento(v_t, 1344, 1, 1, 1, 'OFICIO PADRAO Nº 123', 'Segue cópia do projeto básico.', 'N',
                                    1004, 1007, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 Goi\''e2nia, na data da assinatura.\par
\par
A(o) Senhor(a)\par
Fernanda Ribeiro Lopes\par
Divis\''e3o de Distribui\''e7\''e3o\par
\par
Assunto: Reforma da cobertura do f\''f3rum de Luzi\''e2nia\par
\par
Senhor(a),\par
Cumprimentando-o(a) cordialmente, encaminho a Vossa Senhoria, para conhecimento e provid\''eancias cab\''edveis, o expediente em refer\''eancia, de interesse de Jorge Lu\''eds Magalh\''e3es.\par
\par
Atenciosamente,\par
\par
Jo\''e3o Batista Nogueira\par
Diretor de Divis\''e3o\par
}');
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid) VALUES (v_doc, 1039);
    PERFORM pg_temp.demo_despachar_documento(v_doc, v_t + interval '1 hour', 1344, 1007, 1356, 'Para conhecimento.');
    PERFORM pg_temp.demo_receber_documento(v_doc, v_t + interval '3 hours', 1356, 1004);
    PERFORM pg_temp.demo_copia(v_doc, 1600, v_t + interval '2 hours', 1007, false);

    -- 2. DIPRO's memorandum to human resources, awaiting receipt.
    v_t := (current_date - 6) + time '14:20';
    v_doc := pg_temp.demo_documento(v_t, 1344, 1, 2, 2, 'MEMORANDO INTERNO Nº 124', NULL, 'N', 1030, 1007, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 MEMORANDO\par
De: Divis\''e3o de Protocolo Geral\par
Para: Ros\''e2ngela Maria Duarte\par
Assunto: Situa\''e7\''e3o funcional de servidores\par
\par
Solicito a gentileza de verificar a situa\''e7\''e3o funcional dos servidores abaixo relacionados:\par
Lu\''edza D''\''c1vila Souza\par
Ant\''f4nio Carlos Ferreira\par
\par
Jo\''e3o Batista Nogueira\par
Diretor de Divis\''e3o\par
}');
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid) VALUES (v_doc, 1006), (v_doc, 1005);
    PERFORM pg_temp.demo_despachar_documento(v_doc, v_t + interval '30 minutes', 1344, 1002, 1510,
            'Solicito informações.');

    -- 3. An ordinance of human resources, never dispatched.
    v_t := (current_date - 20) + time '09:00';
    v_doc := pg_temp.demo_documento(v_t, 1510, 1, 5, 2, 'PORTARIA DE DESIGNACAO Nº 403', 'Publicar no Diário da Justiça.', 'N',
                                    1032, 1030, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 PORTARIA\par
O(A) Diretor de Divis\''e3o, no uso de suas atribui\''e7\''f5es legais e regimentais, RESOLVE:\par
Art. 1\''ba Designar K\''e1tia Fernandes Le\''e3o para compor a comiss\''e3o de que trata a pauta: Remo\''e7\''f5es e promo\''e7\''f5es de magistrados.\par
Art. 2\''ba Esta Portaria entra em vigor na data de sua publica\''e7\''e3o.\par
\par
Ros\''e2ngela Maria Duarte\par
}');
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid) VALUES (v_doc, 1032);

    -- 4. A letter dispatched by DIPRO to the wrong sector and taken back (cancelled and re-issued).
    v_t := (current_date - 15) + time '11:00';
    v_doc := pg_temp.demo_documento(v_t, 1344, 1, 1, 1, 'OFICIO PADRAO Nº 125', NULL, 'N', 1022, 1007, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 Goi\''e2nia, na data da assinatura.\par
\par
A(o) Senhor(a)\par
Juliana Martins Freitas\par
Secretaria da 1\''aa C\''e2mara C\''edvel\par
\par
Assunto: Devolu\''e7\''e3o de autos\par
\par
Senhor(a),\par
Cumprimentando-o(a) cordialmente, encaminho a Vossa Senhoria, para conhecimento e provid\''eancias cab\''edveis, o expediente em refer\''eancia, de interesse de Maria Jos\''e9 da Concei\''e7\''e3o.\par
\par
Atenciosamente,\par
\par
Jo\''e3o Batista Nogueira\par
Diretor de Divis\''e3o\par
}');
    PERFORM pg_temp.demo_despachar_documento(v_doc, v_t + interval '1 hour', 1344, 1002, 1401, 'Para devolução dos autos.');
    PERFORM pg_temp.demo_cancelar_documento(v_doc, v_t + interval '2 hours', 1344, 1002);

    -- 5. A circular of the presidency with copies to both civil chambers, forwarded at once; the
    --    1st chamber has received its copy.
    v_t := (current_date - 10) + time '16:00';
    v_doc := pg_temp.demo_documento(v_t, 7, 1, 8, 1, 'OFICIO-CIRCULAR Nº 311', 'Divulgar a todos os servidores.', 'N',
                                    NULL, 1013, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 OF\''cdCIO-CIRCULAR\par
Senhores Secret\''e1rios,\par
Comunico que o expediente forense ser\''e1 suspenso no dia do servidor p\''fablico, retomando-se normalmente no dia \''fatil seguinte.\par
Atenciosamente,\par
Helena Cristina Ara\''fajo\par
Assessor de Gabinete\par
}');
    v_copia := pg_temp.demo_copia(v_doc, 1400, v_t + interval '10 minutes', 1013, true);
    PERFORM pg_temp.demo_receber_documento(v_copia, v_t + interval '1 day', 1400, 1003);
    PERFORM pg_temp.demo_copia(v_doc, 1401, v_t + interval '10 minutes', 1013, true);

    -- 6. A number released by DIPRO to the administrative protocol section.
    PERFORM pg_temp.demo_liberar_numero((current_date - 4) + time '08:45', 1344, 1, 1313,
            'Numeração solicitada para ofício da Seção de Protocolo Administrativo.');

    -- 7. A secret document of the Corregedoria.
    v_t := (current_date - 30) + time '15:30';
    v_doc := pg_temp.demo_documento(v_t, 1355, 2, 6, 4, 'DESPACHO RESERVADO Nº 59', 'Sigiloso.', 'S', 1045, 1016, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 Documento reservado \''96 expediente de natureza disciplinar.\par
Interessado: Joana D''Arc Concei\''e7\''e3o (reclamante).\par
}');
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid) VALUES (v_doc, 1048);

    -- 8. A certificate of the distribution division, sent to the archive, received and archived.
    v_t := (current_date - 45) + time '13:10';
    v_doc := pg_temp.demo_documento(v_t, 1356, 1, 7, 1, 'CERTIDAO DE TRAMITACAO Nº 76', NULL, 'N', NULL, 1012, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 CERTID\''c3O\par
Certifico, para os devidos fins, que tramita nesta Divis\''e3o de Distribui\''e7\''e3o, do(a) Tribunal de Justi\''e7a, o expediente de interesse de M\''e1rcio Ant\''f4nio Teixeira, relativo a Reforma de pr\''e9dio.\par
O referido \''e9 verdade e dou f\''e9.\par
Goi\''e2nia, na data da assinatura.\par
\par
Rog\''e9rio Mendes Barbosa\par
}');
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid) VALUES (v_doc, 1010);
    PERFORM pg_temp.demo_despachar_documento(v_doc, v_t + interval '1 hour', 1356, 1012, 1795, 'Ao arquivo.');
    PERFORM pg_temp.demo_receber_documento(v_doc, v_t + interval '4 hours', 1795, 1019);
    INSERT INTO tbldocumentomovimentacao (intdocumentoid, intdocumentotipomovimentacaoid, dtamovimentacao,
            strmovimentacao, intsetorid, intdocumentoprotocoloid)
    VALUES (v_doc, 4, v_t + interval '5 hours', 'Arquivado na caixa 12.', 1795,
            (SELECT intdocumentoprotocoloid FROM tbldocumentoreferencia WHERE intdocumentoid = v_doc));

    PERFORM orvel_ajustar_sequencias();
END
$demo$;

-- Second part, loaded once (also into a database that holds the first part from an earlier
-- version; the marker is sector 1420): what lets every demo login find work in every window.
--   - typed variables (ASSUNTO, DATA POR EXTENSO) name no database, so every template composes;
--   - 1420, an active sector without a configuration row;
--   - 1009, a user whose password is empty (strsenhamd5 still holds md5('semsenha')): refused
--     at logon until an administrator resets it;
--   - processes sent to 1325 (one to receive, one received there ten days ago);
--   - two processes in 1356 distributed to 1004, one acknowledged and one still to receive;
--   - a dispatch from 1356 in the current month (to 1400, awaiting receipt there);
--   - documents awaiting receipt in 1356 and in 1400;
--   - a process with five parties, and one with a long history (exactly 200 movements, received
--     in 1400 at its end) for the dispatch window's history grid.
DO $demo2$
DECLARE
    v_p integer;
    v_t timestamp;
    v_mes timestamp;
    v_doc integer;
    v_rota constant integer[] := ARRAY[1356, 1540, 2010, 1355, 1400, 1500, 7, 1344];
    v_funcionarios constant integer[] := ARRAY[1004, 1037, 1045, 1016, 1003, 1028, 1013, 1002];
    v_origem integer := 1344;
    v_funcionario integer := 1002;
    v_destino integer;
    k integer;
BEGIN
    IF EXISTS (SELECT 1 FROM tblsetor WHERE intsetorid = 1420) THEN
        RAISE NOTICE 'demo data (second part) already loaded: nothing to do';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tblsetor WHERE intsetorid = 1344) THEN
        RAISE EXCEPTION 'the first part of the demo data is missing';
    END IF;

    UPDATE tbldocumentovariavel SET strbanco = NULL
     WHERE boltipo = 'N' AND strdocumentovariavel IN ('ASSUNTO', 'DATA POR EXTENSO');

    INSERT INTO tblsetor (intsetorid, strsetor, bolregistroinativo, intorgaoid)
    VALUES (1420, 'Secretaria da 2ª Câmara Criminal', 'N', 1);

    INSERT INTO tblusuario (intmatriculaid, strusuario, strpassword, strsenhamd5)
    VALUES (1009, '1009', '', md5('semsenha'));
    INSERT INTO tblusuarioperfil (intusuarioid, intperfilid)
        SELECT 1009, intperfilid FROM tblperfil WHERE strperfil IN ('roldbperivomovimentar', 'roldbperivoreceber');

    INSERT INTO tblrequerente (strrequerente) VALUES
        ('Associação de Moradores do Setor Bueno'),
        ('Conceição Aparecida d''Ávila Nunes');

    -- Sent to the internal audit: one awaiting receipt, one received there.
    v_t := (current_date - 12) + time '09:10';
    v_p := pg_temp.demo_processo(v_t, 1344, 1002, 1, 11, 1, '77/2025', 1,
            'Auditoria nos contratos de manutenção predial.', 'Cópia dos contratos.');
    INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid) VALUES (v_p, 1041, 2);
    PERFORM pg_temp.demo_despachar(v_p, v_t + interval '2 days', 1344, 1002, 1325, 1,
            'À Coordenadoria de Auditoria Interna, para análise.');
    PERFORM pg_temp.demo_receber(v_p, v_t + interval '2 days 3 hours', 1325, 1020);
    PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '2 days 5 hours', 1325, 3,
            'Juntada do relatório preliminar de auditoria.');

    v_t := (current_date - 2) + time '10:40';
    v_p := pg_temp.demo_processo(v_t, 1344, 1005, 1, 10, 1, '140/2025', 1,
            'Auditoria no pregão de aquisição de veículos.', '  ');
    INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid) VALUES (v_p, 1043, 1);
    PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 hour', 1344, 1005, 1325, 1,
            'Para auditoria prévia.');

    -- Distributed to 1004 inside the distribution division: acknowledged, and still to receive.
    FOR k IN 1..2 LOOP
        v_t := (current_date - 9 + k * 3) + time '08:50';
        v_p := pg_temp.demo_processo(v_t, 1344, 1002, 1, 14 - k, 3, 's/n', 1,
                CASE k WHEN 1 THEN 'Remoção por permuta entre servidores.'
                       ELSE 'Averbação de tempo de serviço em outro tribunal.' END, '  ');
        INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid)
        VALUES (v_p, CASE k WHEN 1 THEN 1027 ELSE 1034 END, 1);
        PERFORM pg_temp.demo_despachar(v_p, v_t + interval '2 hours', 1344, 1002, 1356, 1, 'Para distribuição.');
        PERFORM pg_temp.demo_receber(v_p, v_t + interval '4 hours', 1356, 1012);
        PERFORM pg_temp.demo_distribuir(v_p, v_t + interval '5 hours', 1356, 1012, 1004,
                CASE k WHEN 1 THEN interval '6 hours' END, NULL);
    END LOOP;

    -- Dispatched by the distribution division in the current month (a load in the first hours of
    -- a month still dates it inside the month, and never in the future).
    v_mes := greatest(date_trunc('month', localtimestamp), localtimestamp - interval '3 hours');
    v_t := (current_date - 40) + time '11:15';
    v_p := pg_temp.demo_processo(v_t, 1313, 1008, 1, 18, 1, '51/2025', 9,
            'Consulta sobre a designação de plantão judiciário.', '  ');
    INSERT INTO tblprocessorequerente (intprocessoid, intrequerenteid, inttipoparticipacaoid)
    SELECT v_p, intrequerenteid, 1 FROM tblrequerente
     WHERE strrequerente = 'Associação dos Magistrados do Estado de Goiás';
    PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 day', 1313, 1008, 1356, 1, 'Para instrução.');
    PERFORM pg_temp.demo_receber(v_p, v_t + interval '1 day 2 hours', 1356, 1004);
    PERFORM pg_temp.demo_despachar(v_p, v_mes, 1356, 1004, 1400, 1,
            'À 1ª Câmara Cível, para manifestação.');

    -- Five parties: two employees and three external parties.
    v_t := (current_date - 10) + time '13:30';
    v_p := pg_temp.demo_processo(v_t, 1344, 1002, 1, 6, 4, '18/2025', 10,
            'Reclamação coletiva sobre o atendimento no fórum de Senador Canedo.', 'Abaixo-assinado com 40 folhas.');
    INSERT INTO tblprocessorequerente (intprocessoid, intrequerenteid, inttipoparticipacaoid)
    SELECT v_p, intrequerenteid, p.tipo
      FROM (VALUES ('Associação de Moradores do Setor Bueno', 4), ('Joana D''Arc Conceição', 4),
                   ('Ministério Público do Estado de Goiás', 7)) AS p(nome, tipo)
      JOIN tblrequerente r ON r.strrequerente = p.nome;
    INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid)
    VALUES (v_p, 1024, 5), (v_p, 1025, 5);
    PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '1 hour', 1344, 3, 'Juntada do abaixo-assinado.');

    -- A long history: 61 trips around eight sectors, each a dispatch, its receipt and a movement
    -- in the receiving sector, and every fourth trip one more movement; 200 movements in all with
    -- the opening and the last one, ending received in the 1st civil chamber.
    v_t := (current_date - 730) + time '09:00';
    v_p := pg_temp.demo_processo(v_t, 1344, 1002, 1, 8, 9, '2/2024', 1,
            'Processo administrativo disciplinar – recursos e diligências sucessivas.', 'Autos em quatro volumes.');
    INSERT INTO tblprocessorequerente (intprocessoid, intrequerenteid, inttipoparticipacaoid)
    SELECT v_p, intrequerenteid, 7 FROM tblrequerente WHERE strrequerente = 'Conceição Aparecida d''Ávila Nunes';
    INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid)
    VALUES (v_p, 1048, 6), (v_p, 1047, 2);
    FOR k IN 1..61 LOOP
        v_destino := v_rota[1 + (k - 1) % 8];
        v_t := v_t + interval '11 days';
        PERFORM pg_temp.demo_despachar(v_p, v_t, v_origem, v_funcionario, v_destino,
                (ARRAY[1, 9, 16])[1 + k % 3], 'Trâmite nº ' || k || ' do processo.', 0,
                (v_t + interval '10 days')::date);
        v_funcionario := v_funcionarios[1 + (k - 1) % 8];
        PERFORM pg_temp.demo_receber(v_p, v_t + interval '3 hours', v_destino, v_funcionario);
        PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '5 hours', v_destino,
                (ARRAY[2, 3, 14])[1 + k % 3], 'Providência nº ' || k || ' no setor.');
        IF k % 4 = 0 THEN
            PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '1 day', v_destino, 3,
                    'Juntada de documentos (trâmite ' || k || ').');
        END IF;
        v_origem := v_destino;
    END LOOP;
    PERFORM pg_temp.demo_movimentar(v_p, v_t + interval '2 days', v_origem, 4, 'Conclusos para decisão.');

    -- Documents awaiting receipt in the distribution division and in the 1st civil chamber.
    v_t := (current_date - 1) + time '15:00';
    v_doc := pg_temp.demo_documento(v_t, 1344, 1, 1, 1, 'OFICIO PADRAO Nº 126', NULL, 'N', 1012, 1007, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 Goi\''e2nia, na data da assinatura.\par
\par
A(o) Senhor(a)\par
Rog\''e9rio Mendes Barbosa\par
Divis\''e3o de Distribui\''e7\''e3o\par
\par
Assunto: Redistribui\''e7\''e3o de processos\par
\par
Senhor(a),\par
Encaminho a Vossa Senhoria a rela\''e7\''e3o de processos a redistribuir.\par
\par
Jo\''e3o Batista Nogueira\par
Diretor de Divis\''e3o\par
}');
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid) VALUES (v_doc, 1012);
    PERFORM pg_temp.demo_despachar_documento(v_doc, v_t + interval '20 minutes', 1344, 1002, 1356,
            'Para conhecimento e providências.');

    v_t := (current_date - 3) + time '10:30';
    v_doc := pg_temp.demo_documento(v_t, 1510, 1, 2, 2, 'MEMORANDO INTERNO Nº 403', NULL, 'N', 1022, 1030, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 MEMORANDO\par
De: Diretoria de Recursos Humanos\par
Para: Juliana Martins Freitas\par
Assunto: F\''e9rias dos servidores da secretaria\par
\par
Solicito a escala de f\''e9rias dos servidores da secretaria para o pr\''f3ximo exerc\''edcio.\par
\par
Ros\''e2ngela Maria Duarte\par
Diretor de Divis\''e3o\par
}');
    INSERT INTO tbldocumentorequerente (intdocumentoid, intmatriculaid) VALUES (v_doc, 1003), (v_doc, 1023);
    PERFORM pg_temp.demo_despachar_documento(v_doc, v_t + interval '1 hour', 1510, 1031, 1400,
            'Solicito informações.');

    PERFORM orvel_ajustar_sequencias();
END
$demo2$;

-- Third part, loaded once (the marker is a distribution to 1004 in 1356 already dispatched back):
-- the employee's distributions in every state, and the distribution window's figures.
--   - a process distributed to 1004, acknowledged and dispatched back two and a half days later,
--     then distributed to her again (still to acknowledge): one process, two distributions;
--   - a process distributed to 1004, acknowledged, dispatched back, and then sent by the division
--     to the 1st civil chamber, which received it (the window shows when it left the sector).
DO $demo3$
DECLARE
    v_p integer;
    v_t timestamp;
BEGIN
    IF EXISTS (SELECT 1 FROM tbldistribuicao WHERE intfuncionariodestinoid = 1004 AND intsetorid = 1356
               AND dtadevolucao IS NOT NULL) THEN
        RAISE NOTICE 'demo data (third part) already loaded: nothing to do';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tblsetor WHERE intsetorid = 1420) THEN
        RAISE EXCEPTION 'the second part of the demo data is missing';
    END IF;

    v_t := (current_date - 15) + time '09:20';
    v_p := pg_temp.demo_processo(v_t, 1344, 1002, 1, 12, 3, 's/n', 1,
            'Revisão de enquadramento funcional.', '  ');
    INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid) VALUES (v_p, 1029, 1);
    PERFORM pg_temp.demo_despachar(v_p, v_t + interval '2 hours', 1344, 1002, 1356, 1, 'Para distribuição.');
    PERFORM pg_temp.demo_receber(v_p, v_t + interval '3 hours', 1356, 1012);
    PERFORM pg_temp.demo_distribuir(v_p, v_t + interval '4 hours', 1356, 1012, 1004,
            interval '10 hours', interval '3 days 10 hours');
    PERFORM pg_temp.demo_distribuir(v_p, (current_date - 1) + time '14:00', 1356, 1012, 1004, NULL, NULL);

    v_t := (current_date - 20) + time '10:05';
    v_p := pg_temp.demo_processo(v_t, 1344, 1002, 1, 15, 1, '33/2025', 1,
            'Cessão de servidor ao Tribunal Regional Eleitoral.', '  ');
    INSERT INTO tblprocessorequerente (intprocessoid, intmatriculaid, inttipoparticipacaoid) VALUES (v_p, 1031, 1);
    PERFORM pg_temp.demo_despachar(v_p, v_t + interval '1 hour', 1344, 1002, 1356, 1, 'Para distribuição.');
    PERFORM pg_temp.demo_receber(v_p, v_t + interval '2 hours', 1356, 1012);
    PERFORM pg_temp.demo_distribuir(v_p, v_t + interval '3 hours', 1356, 1012, 1004,
            interval '1 day', interval '5 days');
    PERFORM pg_temp.demo_despachar(v_p, v_t + interval '6 days', 1356, 1012, 1400, 1,
            'À 1ª Câmara Cível, com a instrução concluída.');
    PERFORM pg_temp.demo_receber(v_p, v_t + interval '6 days 2 hours', 1400, 1003);

    PERFORM orvel_ajustar_sequencias();
END
$demo3$;
