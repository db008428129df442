-- Demo data of the application database (dbperivo): municipalities, sectors and their
-- configuration, employees (the same registration numbers and names as the personnel
-- directory's demo data), users and roles, catalogues, processes in every state with parties,
-- history and internal distributions, document groups, variables, templates and documents.
--
-- Processes and documents are created through the server functions, as the program does, so
-- protocols, movements and the reference tables are consistent. Dates are relative to the day
-- of loading. Running the file again changes nothing: each of its parts stops when its data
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

-- Fourth part: templates made from RTF that a real word processor wrote (LibreOffice Writer: the
-- letter with page header, table, list and an un-normalised marker; the memorandum whose markers
-- span formatting runs; the certificate with the coat of arms in its page header and body, read
-- and written once by Orvel so that the picture is kept as PNG only), with the variables they
-- use. Loads once: it stops when its first template is there.
DO $demo4$
BEGIN
    IF EXISTS (SELECT 1 FROM tbldocumentomodelo WHERE strtitulo = 'OFICIO DO TRIBUNAL') THEN
        RAISE NOTICE 'demo data (fourth part) already loaded: nothing to do';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tbldocumentogrupo WHERE intdocumentogrupoid IN (1, 2, 3)) THEN
        RAISE EXCEPTION 'the first part of the demo data is missing';
    END IF;

    -- Typed variables keep no database letter, so that composing asks for their value.
    INSERT INTO tbldocumentovariavel (strdocumentovariavel, boltipo, bolmultiplo, strsql, strbanco)
    SELECT v.nome, v.tipo, v.multiplo, v.consulta, v.banco
      FROM (VALUES
        ('DATA ATUAL', 'N', 'N', NULL, NULL),
        ('NUMERO DO PROCESSO', 'N', 'N', NULL, NULL),
        ('NUMERO DO DOCUMENTO', 'S', 'N', 'select strnumerodocumento as campo from tbldocumento where intdocumentoid = :intdocumentoid', 'O'),
        ('SETOR DE DESTINO', 'S', 'N', 'select strsetor as campo from viewsetor order by strsetor', 'O'),
        ('REQUERENTES', 'S', 'S', 'select strfuncionario as campo from viewdocumentorequerente where intdocumentoid = :intdocumentoid order by strfuncionario', 'O'),
        ('LOTACAO DO DESTINATARIO', 'S', 'N', 'select strunidadetrabalho as campo from vw_funcionario where intmatriculaid = :intdestinatarioid', 'N')
      ) AS v(nome, tipo, multiplo, consulta, banco)
     WHERE NOT EXISTS (SELECT 1 FROM tbldocumentovariavel d WHERE d.strdocumentovariavel = v.nome);

    INSERT INTO tbldocumentomodelo (intgrupoid, strtitulo, strobservacao, txtdocumentomodelo) VALUES
        (1, 'OFICIO DO TRIBUNAL', 'Ofício com cabeçalho, tabela e lista.', $rtf${\rtf1\ansi\deff4\adeflang1025
{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\froman\fprq2\fcharset2 Symbol;}{\f2\fswiss\fprq2\fcharset0 Arial;}{\f3\froman\fprq2\fcharset0 DejaVu Serif;}{\f4\fnil\fprq0\fcharset0 Arial;}{\f5\fswiss\fprq2\fcharset0 DejaVu Sans;}{\f6\fnil\fprq0\fcharset0 Times New Roman;}{\f7\fnil\fprq2\fcharset0 DejaVu Sans;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;\red192\green0\blue0;}
{\stylesheet{\s0\snext0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052 Normal;}
{\*\cs15\snext15 Numbering Symbols;}
{\s16\sbasedon0\snext17\rtlch\af7\afs28 \ltrch\hich\af5\loch\sb240\sa120\keepn\f5\fs28\dbch\af7 Heading;}
{\s17\sbasedon0\snext17\loch\sl276\slmult1\sb0\sa140 Text Body;}
{\s18\sbasedon17\snext18\loch\sl276\slmult1\sb0\sa140 List;}
{\s19\sbasedon0\snext19\rtlch\afs24\ai \ltrch\loch\sb120\sa120\noline\fs24\i Caption;}
{\s20\sbasedon0\snext20\loch\noline Index;}
{\s21\sbasedon0\snext21\loch\tqc\tx4819\tqr\tx9638\noline Header and Footer;}
{\s22\sbasedon21\snext22\loch\tqc\tx4819\tqr\tx9638\noline Header;}
{\s23\sbasedon0\snext23\loch\nowidctlpar\noline Table Contents;}
}{\*\listtable{\list\listtemplateid1
{\listlevel\levelnfc23\leveljc0\levelstartat1\levelfollow0{\leveltext \'01\u61589 ?;}{\levelnumbers;}\f8\fi-360\li720}
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'01.;}{\levelnumbers\'01;}\fi-360\li1080}
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'02.;}{\levelnumbers\'01;}\fi-360\li1440}
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'03.;}{\levelnumbers\'01;}\fi-360\li1800}
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'04.;}{\levelnumbers\'01;}\fi-360\li2160}
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'05.;}{\levelnumbers\'01;}\fi-360\li2520}
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'06.;}{\levelnumbers\'01;}\fi-360\li2880}
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'07.;}{\levelnumbers\'01;}\fi-360\li3240}
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'08.;}{\levelnumbers\'01;}\fi-360\li3600}\listid1}
{\list\listtemplateid2
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}
{\listlevel\levelnfc255\leveljc0\levelstartat1\levelfollow2{\leveltext \'00;}{\levelnumbers;}\fi0\li0}\listid2}
}{\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}{\listoverride\listid2\listoverridecount0\ls2}}{\*\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}{\info{\creatim\yr0\mo0\dy0\hr0\min0}{\revtim\yr0\mo0\dy0\hr0\min0}{\printim\yr0\mo0\dy0\hr0\min0}}{\*\userprops}\deftab709
\hyphauto1\viewscale100
{\*\pgdsctbl
{\pgdsc0\pgdscuse451\pgwsxn11906\pghsxn16838\marglsxn1701\margrsxn1134\margtsxn2017\headery1134\margbsxn1134{\header\pard\plain \s22\loch\tqc\tx4819\tqr\tx9638\noline\qc\ltrpar{\loch\fs28\b\loch
PODER JUDICI\u193\'c1RIO}
\par \pard\plain \s22\loch\tqc\tx4819\tqr\tx9638\noline\qc\ltrpar{\loch
TRIBUNAL DE JUSTI\u199\'c7A DO ESTADO \u8212\'97 DIVIS\u195\'c3O DE PROTOCOLO}
\par }\pgdscnxt0 Default Page Style;}}
\formshade\paperh16838\paperw11906\margl1701\margr1134\margt1134\margb1134\sectd\sbknone\pgndec\sftnnar\saftnnrlc\sectunlocked1\pgwsxn11906\pghsxn16838\marglsxn1701\margrsxn1134\margtsxn2017\headery1134\margbsxn1134{\header\pard\plain \s22\loch\tqc\tx4819\tqr\tx9638\noline\qc\ltrpar{\loch\fs28\b\loch
PODER JUDICI\u193\'c1RIO}
\par \pard\plain \s22\loch\tqc\tx4819\tqr\tx9638\noline\qc\ltrpar{\loch
TRIBUNAL DE JUSTI\u199\'c7A DO ESTADO \u8212\'97 DIVIS\u195\'c3O DE PROTOCOLO}
\par }\ftnbj\ftnstart1\ftnrstcont\ftnnar\aenddoc\aftnrstcont\aftnstart1\aftnnrlc
{\*\ftnsep\chftnsep}\pgndec\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qc\ltrpar{\loch\fs28\b\loch
OF\u205\'cdCIO N\u186\'ba <<NUMERO DO DOCUMENTO>>}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qr\ltrpar{\loch
<<MUNICIPIO>>, <<DATA ATUAL>>.}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qj\li0\ri0\lin0\rin0\fi709\sb0\sa113\ltrpar{\loch
Excelent\u237\'edssimo Senhor }{\loch\b\loch
<< nome do destinat\u225\'e1rio >>}{\loch
,}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qj\li0\ri0\lin0\rin0\fi709\sb0\sa113\ltrpar{\loch
Encaminho a Vossa Excel\u234\'eancia, para as provid\u234\'eancias cab\u237\'edveis, os processos abaixo relacionados, cuja }{\loch\i\loch
tramita\u231\'e7\u227\'e3o}{\loch
 dever\u225\'e1 ser conclu\u237\'edda no prazo de }{\loch\ul\ulc0\loch
cinco dias \u250\'fateis}{\loch
. Ressalto que a a\u231\'e7\u227\'e3o de cobran\u231\'e7a e a peti\u231\'e7\u227\'e3o de revis\u227\'e3o est\u227\'e3o }{\loch\cf17\loch
pendentes de an\u225\'e1lise}{\loch
 desde mar\u231\'e7o.}
\par \trowd\trql\ltrrow\trpaddft3\trpaddt0\trpaddfl3\trpaddl0\trpaddfb3\trpaddb0\trpaddfr3\trpaddr0\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx3024\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx6047\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx9071\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch\b\loch
Processo}\cell\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch\b\loch
Assunto}\cell\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch\b\loch
Setor}\cell\row\pard\trowd\trql\ltrrow\trpaddft3\trpaddt0\trpaddfl3\trpaddl0\trpaddfb3\trpaddb0\trpaddfr3\trpaddr0\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx3024\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx6047\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx9071\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch
12342007}\cell\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch
Licen\u231\'e7a-pr\u234\'eamio}\cell\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch
Secretaria de Gest\u227\'e3o de Pessoas}\cell\row\pard\trowd\trql\ltrrow\trpaddft3\trpaddt0\trpaddfl3\trpaddl0\trpaddfb3\trpaddb0\trpaddfr3\trpaddr0\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx3024\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx6047\clbrdrt\brdrs\brdrw10\brdrcf1\clpadfl3\clpadl57\clbrdrl\brdrs\brdrw10\brdrcf1\clpadft3\clpadt57\clbrdrb\brdrs\brdrw10\brdrcf1\clpadfb3\clpadb57\clbrdrr\brdrs\brdrw10\brdrcf1\clpadfr3\clpadr57\cellx9071\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch
72009}\cell\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch
Aposentadoria por invalidez}\cell\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\intbl\ql\ltrpar{\loch
Corregedoria-Geral de Justi\u231\'e7a}\cell\row\pard\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052{\listtext\pard\plain  \u61589\'3f\tab}\ilvl0\ls1 \li720\ri0\lin720\rin0\fi-360\ql\ltrpar{\loch
c\u243\'f3pia da peti\u231\'e7\u227\'e3o inicial;}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052{\listtext\pard\plain  \u61589\'3f\tab}\ilvl0\ls1 \li720\ri0\lin720\rin0\fi-360\ql\ltrpar{\loch
certid\u227\'e3o de tempo de servi\u231\'e7o;}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052{\listtext\pard\plain  \u61589\'3f\tab}\ilvl0\ls1 \li720\ri0\lin720\rin0\fi-360\ql\ltrpar{\loch
parecer da Assessoria Jur\u237\'eddica.}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qj\li0\ri0\lin0\rin0\fi709\sb0\sa113\ltrpar{\hich\af6\loch\fs28\f6\loch
Atenciosamente,}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qc\ltrpar{\loch
<<NOME DO SIGNATARIO>>}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qc\ltrpar{\loch\i\loch
<<CARGO DO SIGNATARIO>>}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qj\li0\ri0\lin0\rin0\fi709\sb0\sa113\ltrpar{\loch
Caracteres: \u224\'e0 \u225\'e1 \u226\'e2 \u227\'e3 \u231\'e7 \u233\'e9 \u234\'ea \u237\'ed \u243\'f3 \u244\'f4 \u245\'f5 \u250\'fa \u252\'fc \u192\'c0 \u193\'c1 \u194\'c2 \u195\'c3 \u199\'c7 \u201\'c9 \u202\'ca \u205\'cd \u211\'d3 \u212\'d4 \u213\'d5 \u218\'da \u220\'dc \u186\'ba \u170\'aa \u167\'a7 \u8220\'93aspas\u8221\'94 \u8216\'91simples\u8217\'92 \u8212\'97 travess\u227\'e3o \u8211\'96 meia-risca \u8364\'80 \u8230\'85}
\par }$rtf$),
        (2, 'MEMORANDO DE ENCAMINHAMENTO', 'Memorando com variáveis em trechos de formatação diferentes.', $rtf${\rtf1\ansi\deff4\adeflang1025
{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\froman\fprq2\fcharset2 Symbol;}{\f2\fswiss\fprq2\fcharset0 Arial;}{\f3\froman\fprq2\fcharset0 DejaVu Serif;}{\f4\fnil\fprq0\fcharset0 Arial;}{\f5\fswiss\fprq2\fcharset0 DejaVu Sans;}{\f6\fnil\fprq0\fcharset0 Times New Roman;}{\f7\fnil\fprq2\fcharset0 DejaVu Sans;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;\red192\green0\blue0;}
{\stylesheet{\s0\snext0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052 Normal;}
{\s15\sbasedon0\snext16\rtlch\af7\afs28 \ltrch\hich\af5\loch\sb240\sa120\keepn\f5\fs28\dbch\af7 Heading;}
{\s16\sbasedon0\snext16\loch\sl276\slmult1\sb0\sa140 Text Body;}
{\s17\sbasedon16\snext17\loch\sl276\slmult1\sb0\sa140 List;}
{\s18\sbasedon0\snext18\rtlch\afs24\ai \ltrch\loch\sb120\sa120\noline\fs24\i Caption;}
{\s19\sbasedon0\snext19\loch\noline Index;}
}{\*\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}{\info{\creatim\yr0\mo0\dy0\hr0\min0}{\revtim\yr0\mo0\dy0\hr0\min0}{\printim\yr0\mo0\dy0\hr0\min0}}{\*\userprops}\deftab709
\hyphauto1\viewscale100
{\*\pgdsctbl
{\pgdsc0\pgdscuse451\pgwsxn11906\pghsxn16838\marglsxn1701\margrsxn1134\margtsxn1134\margbsxn1134\pgdscnxt0 Default Page Style;}}
\formshade\paperh16838\paperw11906\margl1701\margr1134\margt1134\margb1134\sectd\sbknone\pgndec\sftnnar\saftnnrlc\sectunlocked1\pgwsxn11906\pghsxn16838\marglsxn1701\margrsxn1134\margtsxn1134\margbsxn1134\ftnbj\ftnstart1\ftnrstcont\ftnnar\aenddoc\aftnrstcont\aftnstart1\aftnnrlc
{\*\ftnsep\chftnsep}\pgndec\pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qc\ltrpar{\loch\fs28\b\loch
MEMORANDO N\u186\'ba <<NUMERO DO DOCUMENTO>>}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qj\li0\ri0\lin0\rin0\fi709\sb0\sa113\ltrpar{\loch
Do(a): <<SETOR>>}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qj\li0\ri0\lin0\rin0\fi709\sb0\sa113\ltrpar{\loch
Ao(\u192\'c0): <<SETOR DE DESTINO>>}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qj\li0\ri0\lin0\rin0\fi709\sb0\sa113\ltrpar{\loch
Assunto: }{\loch\b\loch
<<ASSUNTO>>}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qj\li0\ri0\lin0\rin0\fi709\sb0\sa113\ltrpar{\loch
Solicito ao <<SETOR DE DESTINO>> que informe a este <<SETOR>> a situa\u231\'e7\u227\'e3o funcional dos servidores <<REQUERENTES>>.}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qc\ltrpar{\loch\b\loch
<<NOME}{\loch
 DO SIGNATARIO>>}
\par \pard\plain \s0\rtlch\af7\afs24\alang1081 \ltrch\lang1046\langfe2052\hich\af4\loch\nowidctlpar\hyphpar0\ltrpar\cf0\f4\fs22\lang1046\kerning1\dbch\af7\langfe2052\qc\ltrpar{\loch
<<}{\loch\i\loch
CARGO}{\loch
 DO SIGNATARIO>>}
\par }$rtf$),
        (3, 'CERTIDAO COM BRASAO', 'Certidão com o brasão no cabeçalho.', $rtf${\rtf1\ansi\ansicpg1252\deff0\deflang1046\uc1
{\fonttbl{\f0\fnil\fcharset0 Arial;}}
{\colortbl;\red0\green0\blue0;}
{\*\generator Orvel;}
\paperw11906\paperh16838\margl1701\margr1134\margt2955\margb1134\deftab709
\sectd\pgwsxn11906\pghsxn16838\marglsxn1701\margrsxn1134\margtsxn2955\margbsxn1134\headery1134\footery720
{\header \pard\plain\qc\tqc\tx4819\tqr\tx9638\f0\fs24{\pict\pngblip\picw120\pich120\picwgoal1278\pichgoal1188\picscalex100\picscaley100
89504e470d0a1a0a0000000d4948445200000078000000781002000000e6967dc60000000467414d410000b18f0bfc6105000000206348524d00007a26000080
840000fa00000080e8000075300000ea6000003a98000017709cba513c00000006624b4744ffffffffffff0958f7dc0000000774494d4507ea0c0c1107132236
dea3000016a84944415478daed9d7b5c4cf9ffc73f35d3842eba5162aa4d49851da1c82a976a2397b651b4766dac5cb28ca22ceda8444b253bac5cb265d7265b
8a50fa2652ad085b6da97491a621daaebaa069a6f9fdf1d9ef63fb617de7cced73663acf3ffc31e67cceebf33eaf399df3b9bcdf4a0281402010000202854019
b50002024942189a40a1200c4da0501086265028084313281484a109140ac2d0040a0519b500b982095820a337f5d5466e44f3d4b6b4ee9ec6aae7dbdb73eb69
9c556de7eb8b38a4b62d0d96cf54db8a9e3d6ce6bd0c6a59d21ed433b15bab57adef14ef14df991f4c5e4fca26edd7e8547ba5ba7ed4159d83ea5563adf5c923
a34caac6f6e9da99da5179ba474c4ba889ba2b8dacc71cd699af5faa4bd75057f318719cb21b84030670431d02bca3444cacbccb80fa40a8c09d93f0a2b7f3f7
fb3f945f676fbd16941f5d1596e557b0b772372a55ae27e6845a7dbff0a0c376cb90195b272f30fe81bad6405d6b8e728f72a8d225d431c30b84a1c19b22ae1a
6f49f1f48a124ef8f9ed19bce295a929d91b4b3d51eb1216fa0a9753b4d495916eca36e76c8aada752f70cb3a5f4922fa3d68586216768c125c15330f7e1cdda
b0a6b438a564ff3bf6a917e4c9bec240f7743949bbe0cbf73a34ebf62427f350430fa5654ae3c02dd4ba64c19030f4ebae3ecffeb28c85b76a2b2e311af76ba5
f2c00018000adeebbf21033250668d0d6ea393dcb2e69a5bbb0fd754bda03205b52c69a1b086eeb57ad5c79d7df6abcbdfdf27851f89bd99e5885a115e606ef3
7372cdfff2ccd26f67f0d42a465028b7512b92240a65e87e9d7e2efff439ababcffe38bdfbc9e1afae38a3568477224cfd7f5972fdf38ac586d3d6a9b4ab5048
eb502b12170531747ed803cdc773bd4f05d0cecc41ad455e49f28d29f1c977089dde3d3e0fb516d1916343b7b4774ce8e9f25f1fe19d56937ba728b7361db522
45609e9d9da3f9d2c33fed4ef698384a5bbb5a5d03b5226cc8a5a133a3f3da2a37f91e667e96a4875a8b221317107ec9bb75d176471dabe3a8b5088bdc4c7dc3
918aaddbf655a55a1256960dbe314cf724bdaddbf655a65abeeeea5bde5f865ad1ff460eeed0ec94a6c00e3d879a5511ac4e5e2c7f017f176a454311f206d275
d2fe7ccbc4ef18dac69e8651da6da815bd1f5c1bba905752f3a4d4d398b12e3e15b516827f4861b34eafa5db93a74ef888865acbdbe0f49123edc9f52d652a84
95f109bc2e69eceb5bcb28a8b5bc0deeeed0f16b52b7df3dc6cc66ddcf78815a0bc1ff26dc8561eb66b036811e3d73336a2d00e0ea0e7d22eafcdedb8e8495e5
0b6636eb5ec68b1391e7c36e3ba0d602004eeed0f16b5303efc632ffc32aca788e3a2004a213fe29c3d66dccda787af44c3f541a10dfa1d31aae6f295321acac
1830ffc3ba97f11cedb335b23b74617f49f593124f13866f7c1aaace13480f54232108eed0ece4a61d1dba8495151b381202afb52ccf2b5343c3d92687da5507
582f65795e02543854af8a6075c8729651a686de191ab5eff24a5e2c7f3e31db3734e09de03bf183778644edbbbc42366794d13374664c5e7ba59fef21a67b92
4cff00499b61c9aa2b547aa9d3c6e4685fb5321a5fa9bf7ff2f0091686bf5bcd32bb6d60613a725c8d5ef06881ee59f558d5931406d9bb6f0397c54bfa4bd0f6
458f5f7dd7d309adfb2aefd6cd7e515dfebaa6ba694e65e363ebe6604ef173a78ec56f3cfb7eeb5743dd3f4912b73d3cddbb6d5180a3b655acf4ce227543b774
7458f474d3262dd33f1829bdb3c806036bbd5d9ae54ea9f61f5b2cf25de549b6df6876d978b4de8034ce55b784dddcaa1c9794c22f3c91e351f86775e68b8ad6
efbb26a38e81b8943e4c6fde1924bd85a95237f417f4c0905f1ee4de95bff5caa42ad23c651bc76f66b0cd3243ba37472f4c30bb68aca7c743a5a7ce9dddda4a
0a1b792cf0dadabca3f78dea16f12df9b903c5a8e3848d79b6760ee64b7fbd18b56ff50c69b42f4543e7873ed07cece81d17403b838b39246120752a3395d316
abcfdb621d16db1cf2c86b396a451fc24f3fcc22f9c2d59edc1f2b42f85a03e1031ea815094bd2d731c53e790e7ba7f78ccf976ccb523134dcdb67327c815328
5b7641128f6923ade75167a4d8b2d4d6be543d4309227f895a91b0f4f9702379673def317ae347fef1b22297731fb5226169787d2327d458b27b19a562e89fed
2fd6dfb3dbcd3eec73c545d641c2027ca50bc9dffcb56bf8ea5deec36ce5fe25ec970397dedceb0dfbe4d84f59dfbd59d1f75bbf3a6a451f026ed1fdaae03313
dbbb926a53c286eeb57ec5e5ce9ed0e9ea143e1f4d9084c3b4811aadd75dc04fa431a2c1304051b01c7f7d800b7873945795b276d49b7076b4e27a5f608d5656
0ef3a6a4122a48781cfaaccfe503f7716d0e0797e97966670a54126d193f28a09521aa8002c8b08f0eced3f3cc12500bfa1067d75c3e2839cf48ec0e0d6783cc
2c9dffda9b82323cffceb281052d9369b1cf43aabce8a8b5c81a3f8330cbe4d474d28d51e5a5a8b5bc9fbacaeba3f7780e1f296e562789dda13316dd7a5c81d3
81b965fca16b6548ec8b902a2f3afc49a3d6f27e32dc6ed5555c12bf1d09181aa63f64b0f78f4ced471d96b77170999e6796002f276a2de8813f69f8d0855acb
db3038fb7552f98274c15330579c762460e887376a439bd2f096fe10bef62525c4287df514b5167c919410a3f415c7b4811aadd7835acb20788007061e5eaf0d
69126b17a9040c1d474ede716736ea78fcc3b0df5457a8f4140c24d218d1a8b5e097027e228d1105072e516bf9873895e4c03b9f88d38258867e738fabc65b9a
9a9cbdbe1447336a21bf6ffeda751f7cd347ad05c70c0314408663f0a8a5fc03f412f495682d8865e8629b8a12ce5ed441f80738dbb7fa5b459822910d703a69
9aa6f53caa5456568846f1d48a624e9868c78a65e8f33b32f8c5dea8bb0fc07fd760c0896bd45ae48f143b96dada973086a8b50000c0f99d1982e255a21d2be2
38f480c640a8c09daa39f7e61e5c2c685cc65bd03cf9e3d8e6906a7c2f27c2337efa6113932fa4936f8c2eff13b5160000e074dd9abfb75cb91b5b4924119f32
39f12f7a3b0bc03600006243c3459eb19a21615e9f613df6eef4d2c686bdf4e75bbff809c180e3f1a050f715894b19f30326d50bf3fd81c50319821dd492b907
f70c1ffc799c76f86aef8c450f1dd75989b59414ae2ebcda752ba482848785a99cd32f7a3a0b8c8121d0c67094888f1cf70f9767b3b7a2ed30c4f19b198d6699
a855280e70fd376a15000070ff68f90d3603eb5122dea1afedca3f5c150e3682508078776048d7e6a885f1000000e2b01eab7c95e4a61c3d4265f86c0a86d50e
7d45dca7bc06be2fbf6ba0f3bfed28bb29470f33527d42fe55f876c88e244de50c80f992499790eecd871626dc04773fab417c65af7d9b7fa82a7c39f814d0f6
087f14764333010b6464c517a45622ee30dc106576c9584f8f2f5a0bb60693cb8dba6ac17f0013c351818722e3d3b5ce81ab671e6c819fcc3e65f3eb4711e78f
c794fb60998f7c0800c0ddfca5d945635d3d9e818bde2e4d77b49bbeb2361484567e0bd6827290217c155dcc8f1cbd69af367123507572304e69f61f5b2c42ad
423181fb2651ab0000bbdf301bba796a5b6a372ea64c7dbd3d49f61b51ab504ce01660d42a00c0ee37cc866eac7cbebd3d176d2787a5a8ae50e935bb62ac2f9d
1dd70470373b1e26c61b2b9e07b4df14fefb980d5d4fe37cde761e6d27a9366372b4afa2d53014c0439ceba770bcb1f80dbba1ef72486d5bd076d2ca687c85fe
7eb41a860256c6e32b51c7b9be8843c6e237cc866e98f88cd226b12d8da23179f8040bc302b41a8602300b145a0d0d56cf54db8a84ff3e66433f7bd8cc7b1988
b6935633cd6e1b58a0d53014b0b2471fe76715cdbc9741c27f1fb3a15b96b407f558a2eda4e9c871357adfa1d5301430d51857ad178c5643cb92f69d58fc86d9
d0dd5abd23fa4ea2ede46825dd5fd5a598f08f00321aa08f3356bf613634ef14df858ff8eea87a82b28d8c8b65ab8a8dea29f471e61de73bf1770bff7dcc8626
af276593f6a1ed64df46ee0fbc24b41a86027d1bd0c719abdf301b5aa353ed95ea06b49dfc4bd0f6650fb23a4b430798c71aad068d97d8fc86d9d0a3aee81c54
af42dbc9faaea7135a897168a98387388fbaa213a9fe48f8ef6336f4586b7df2c828b49dacbc5337fb45355a0d5849f93ccbbf54c9bcedd38de1a983ffe55eea
4fe20b957b533046304720d3b797ca3b759fbcc060266930761236bf6136b449d558aeae2dda4e96bfaea96e126bb3bbece1f9f2bbf89dafa6bcaee4960efe77
609a6097e08d302d086f7d4951febae651d31c34f1fa2f268fc67275ed84ff3e66439bcea4f2757f44dbc9cac6c756cd88c747b142d9443e463678f7f3e6c3ad
e65dc78569a14da7f355aff5bb9f6b44a807aae6484333acf922db38bd8de94cea0016bf61377419f59c2ee2a11cce1fcf9d3a16a3d58015bd1c1d96dae3773f
af1dde70b1a5569816ee4c2b6d6c784fd288b1eaa39bb5a4b2d902962f926d9cdec6f44fea39dd95c27f1fb3a18dacc6c4e8cc43dbc9375e7dbff5abd52d65ff
d58ab8b4b3f04c635a17521bc97bc965a4ff77bf894d38c72e30fff0b1fdc7799bf92fe27352f3eefcbf550d63d5f5ff1ab9cb743e95a22be1a9aebaa5ece656
653c54e232b21a73088bdf301b42bf4497ae818bbcf0718929bcc213a855088b7ac28874d5996b767e9665f7f1e0cf8b94ca36b123bf71dcdb9ff2bce34917f3
f5b4c1fffbb88a63d7caf13abded5cc2f7652ad5ea4d5706ffef777e9bd6bb4e9286dab873297c7cc416abdf30ef2954f318719cb21bc4030010afb9cba117fe
599d09b28121588f5689f0eccadc30cef94cee9aa243b50e759d8ddb5bbe829f5faccb5950167bf1931c50b6685cb77e8bd6eed7bcbe2ffb1fb56977aaf65a03
002603cdc1ed7c3aeb132fcb9b4b19f3bf112e0502566021390000f234157ffb0d08bb9918fb9fec70c0006eae27e7845a1d40db55b885b3ee33766babdce4b0
53b5a58c239b24f2a27f5fbd6641fc2c578bf7642a7aaad14cef24b569bffd0a08f796fbf67946da17fc58c39cbffc983414c278e2a126a2ebc939a156df0bbf
3d1622a215161e7008b064668102cd4ac439a1c3348eedb8b6e62c883c233765abc0b86a037fadb05fc041f045588e4fe1d6eae24cdd7c9fcaccda11ec8b2db5
759deced2dab797b781f0f7c333a52d740e399adfe9472a3aeafc9cb49b31c26b59acf1ce32cd578065e5b833a420000b0f07b8700cb3d603128c5729488a9c0
d8c94d3b3a74edfd57de8b413c350a3327356ae6868561ce9c44f02e465df342422ee2217352e1e1f3b601b1c65e86d1da6dc21f25e22801f56b03752dc443ee
10187a98970db516f906c6100f568688e631110d0d53e8d1bd5c4ed17061a3ab3db9472b4260094ad45ae40f18371843d45a000080eee5729276016b9a468858
e3b82b23dd946ccea1ee3e0000c0c2c0b09a2a6a2df2078c1b7e8a2baf8c7423d988b86c552c43db9458db5071f19b86c0c2c0b09a2a6a2df2018c15de0a2adb
94584fa562c8673718b10c3dcc96d24bbe4c5fe1728a2656a117c91236e7d84f594cf00670010fb5161cf3067001efef58e106e825e82bd15a90c0d4b12fd72b
6a168e920ac089f139a455a5ac1da8b5e017181f182bd45afec197eb153d4bacc4091230f42467f330433a200392a40b2d8b03ac71edbd2640f03315b5167ce1
bd2640f0f338dcd500270112509ee46c1e6a28d673bc042ca8b44c691cb8c5a20677d249a8a3f236f9d90f1ceb7cfcc6845926e3e8a10815b040727ef603c73a
5c4c9d0c866514dc4927432f89d38ec4eea96e9973c75bbba30ecbfb4957be31aabc145e4ed45ad0007fd278aef5ed963977bcf532f1db9198a1876baa5e5099
c2f4f77376cd4719987f075e4ef80717b516d9011fbae04f1ab596f7c3dce6e7e49a0ffd237e6b224e7dff1bbdd6afb8dcd9133a5d9dc2e7a30cd2ff02164e2e
e027d218d1b004256a4512e50de0021e7cedc3ddb3f23bd46865e5306faa558ca0506e8bdf9a845fe3a0ac888ffc7f5e721d4d7884035ee6f10f9ce3f60629d2
b835eccbf83f9ce3f606e1dfca1126fe6796644bcaca1009dfa121fd3afd5cfe6993e10b9c42d9b20e92a8c02ab4b074a7ea194a10596e16efc1896b38db87b7
29920fd3f0fa464ea8914abb0a85e42ba936a532d0a6d2ae4221ad4b5a1753e283d3e7e9778156304f71991a7e405e963a419d50b37c5939c937a6c4275fb256
8648e50e3d982f3c0299bfdccf2d2acaab1571ee071570612aac8318d2b5396a6182d925633d3d64b38f70e93d5cff9df7e37de3ba45f85919273cf366dacd35
5ff66b6ad4ded5d3a5d1bed40dddd2d161d1d34d9bb44cff60a4f4ce221b602139587dcbf7734f92fd46b3cbd2aaf302b7a9c625a6f00b4fc0cd6678d845223e
a50fd39b77068dd2d6ae5697caf3bdd40d0dc98cc9eba8f4f33dc45c96a42bed73c91258be08d622818532260f9f30d1b0c06a96d9ef06134d35c7d5e805c3e4
bfaa2729dbc8de30fd21cc1957dff5d4a2753fcc020553e7c07c23304903de26a5c5276e7b78ba77dba200476d2b29a6e89591a1215b03f63d4ab54afd2d7b7d
29ee0a4e12480fb8e4e848cc7713e995d23e974c0dfdbaab6f797fd9c423ae49fba7f28ef31760c9fb4b208f90fd483748118fb664790797486aeae4c3c87439
11ec52fe84c45d0c2d599e970015f9e689bb185ab2b13244a677e8c114f24a6a9e947a1a33d6c50fd1f5158a4d4a032b6ead87bdca548b8fa6caf2bcc8167cda
93a74ef88876b49049f33c884a038134387a9b49f33c207b2b4310af60f630763e32851bfe29c3ce6d0c5a2504e203afa38789f39129c8b2b5e06249feda787a
d44c3f26c3cfc9350fb5160251802be6e07544ab041786866c0c5ab967767eb83363869b81f8ad11c80678bd3606aedc331b173723642f851f268d7d7d6b99ca
16fbf0d2946f516b21783f476f333ff63ce061e27c14dd03c6bbe0d4d090427e49cd93524f236224045fa4b059a7d7d2e16b3d6a2d6f836b4343d8294d811d7a
0e8f56ed6775f04e602bc3482029c89b48374811f91689bb19dac69e8651daada815bd1f1c3d43ff1b307c8f18599f0797d097bb1ca7a5a05634b4a02f773941
4b79b435cb3bb804cf5686c8c11dfa5d320fe5b5576ef28d61ba27e9a1d6a2c8c4f9875ff46e5db4c351d74aa8b24678402e0d0d6969efb0e8e9f2f78d589156
937bb7e8566d3a6a458a005caf7c386ef7798f09a374b46bd435c56f5396c8b1a107931ffa40f3b1a3775c00ed8c036a2df24a926f4ca94fbe43e8f4aef1b818
80130d05313404ee653c677db5e98fd3bbeb0fafbe22c54cf78a4184a9ff2f4bae7f5eb1d870da3ab8710eb522715128430f06265438eb73f9c07d72f80fb139
59c49dfb6f980cbf05ae795f9e59faed0cbe5ae50855c9edb8c6030a6be8c1c075d819aeb76a2b2e329eedd7491d003cc00752d93a853b4880049459d4e0763a
c9edda5c736b77592ee6943d43c2d08311a40b9e82b90f736ac39ad2e29493fdefd8a75ec8de58ea895a9724a1d35d8ed3527c81d70fb30a272d300f31f4103f
679cbc30e40cfd2e6fee71d5784b8a6d2a4a38e1e70333068abd5393b3d7972e47ad4b5860018795516e249b249b62eba954e6305b4a2ff98af82dcb2384a1df
c380fa40a8c09d93f0a2b7b3e03eab3c87bded5a507e745558d6a682b04aa954d51606d7d8397bac22164639045a86cc604c76323e425d63a0a6f589728f28b5
481415c2d058600216c8e84d7bb5891bd14c6bbbd0dddd58f97c7b7b6e3d8db3aaedb7fa220eb96d4b83d533d5b6a26715cdbc97412d4bda77f64cecd6ea1dd1
778a7792efc2ff8ebc81944ddaa7d1a9f64a75fda82b3a07d51f8db5d6278f8c34a91adba76b676a47e5e91e352da526eaae30b21c7348679e7ea9ee720d8dbf
aba9622c413934210c4da050c8c15a0e0202e1210c4da0501086265028084313281484a109140ac2d0040ac5ff010ac4570076045faa00000025744558746461
74653a63726561746500323032362d31322d31325431373a30373a31392b30303a3030342a56ff0000002574455874646174653a6d6f6469667900323032362d
31322d31325431373a30373a31392b30303a30304577ee430000000049454e44ae426082}\par
\pard\plain\qc\tqc\tx4819\tqr\tx9638\f0\fs24{\f0\fs28\b ESTADO \'97 PODER JUDICI\'c1RIO}\par
}
\pard\plain\qc\f0\fs22{\f0\fs28\b CERTID\'c3O}\par
\pard\plain\qj\fi709\sa113\f0\fs22{\f0\fs22 Certifico, para os devidos fins, que o processo n\'ba <<NUMERO DO PROCESSO>> foi recebido nesta Divis\'e3o em <<DATA ATUAL>>.}\par
\pard\plain\qc\f0\fs22{\pict\pngblip\picw120\pich120\picwgoal1134\pichgoal1134\picscalex100\picscaley100
89504e470d0a1a0a0000000d4948445200000078000000781002000000e6967dc60000000467414d410000b18f0bfc6105000000206348524d00007a26000080
840000fa00000080e8000075300000ea6000003a98000017709cba513c00000006624b4744ffffffffffff0958f7dc0000000774494d4507ea0c0c1107132236
dea3000016a84944415478daed9d7b5c4cf9ffc73f35d3842eba5162aa4d49851da1c82a976a2397b651b4766dac5cb28ca22ceda8444b253bac5cb265d7265b
8a50fa2652ad085b6da97491a621daaebaa069a6f9fdf1d9ef63fb617de7cced73663acf3ffc31e67cceebf33eaf399df3b9bcdf4a0281402010000202854019
b50002024942189a40a1200c4da0501086265028084313281484a109140ac2d0040a0519b500b982095820a337f5d5466e44f3d4b6b4ee9ec6aae7dbdb73eb69
9c556de7eb8b38a4b62d0d96cf54db8a9e3d6ce6bd0c6a59d21ed433b15bab57adef14ef14df991f4c5e4fca26edd7e8547ba5ba7ed4159d83ea5563adf5c923
a34caac6f6e9da99da5179ba474c4ba889ba2b8dacc71cd699af5faa4bd75057f318719cb21b84030670431d02bca3444cacbccb80fa40a8c09d93f0a2b7f3f7
fb3f945f676fbd16941f5d1596e557b0b772372a55ae27e6845a7dbff0a0c376cb90195b272f30fe81bad6405d6b8e728f72a8d225d431c30b84a1c19b22ae1a
6f49f1f48a124ef8f9ed19bce295a929d91b4b3d51eb1216fa0a9753b4d495916eca36e76c8aada752f70cb3a5f4922fa3d68586216768c125c15330f7e1cdda
b0a6b438a564ff3bf6a917e4c9bec240f7743949bbe0cbf73a34ebf62427f350430fa5654ae3c02dd4ba64c19030f4ebae3ecffeb28c85b76a2b2e311af76ba5
f2c00018000adeebbf21033250668d0d6ea393dcb2e69a5bbb0fd754bda03205b52c69a1b086eeb57ad5c79d7df6abcbdfdf27851f89bd99e5885a115e606ef3
7372cdfff2ccd26f67f0d42a465028b7512b92240a65e87e9d7e2efff439ababcffe38bdfbc9e1afae38a3568477224cfd7f5972fdf38ac586d3d6a9b4ab5048
eb502b12170531747ed803cdc773bd4f05d0cecc41ad455e49f28d29f1c977089dde3d3e0fb516d1916343b7b4774ce8e9f25f1fe19d56937ba728b7361db522
45609e9d9da3f9d2c33fed4ef698384a5bbb5a5d03b5226cc8a5a133a3f3da2a37f91e667e96a4875a8b221317107ec9bb75d176471dabe3a8b5088bdc4c7dc3
918aaddbf655a55a1256960dbe314cf724bdaddbf655a65abeeeea5bde5f865ad1ff460eeed0ec94a6c00e3d879a5511ac4e5e2c7f017f176a454311f206d275
d2fe7ccbc4ef18dac69e8651da6da815bd1f5c1bba905752f3a4d4d398b12e3e15b516827f4861b34eafa5db93a74ef888865acbdbe0f49123edc9f52d652a84
95f109bc2e69eceb5bcb28a8b5bc0deeeed0f16b52b7df3dc6cc66ddcf78815a0bc1ff26dc8561eb66b036811e3d73336a2d00e0ea0e7d22eafcdedb8e8495e5
0b6636eb5ec68b1391e7c36e3ba0d602004eeed0f16b5303efc632ffc32aca788e3a2004a213fe29c3d66dccda787af44c3f541a10dfa1d31aae6f295321acac
1830ffc3ba97f11cedb335b23b74617f49f593124f13866f7c1aaace13480f54232108eed0ece4a61d1dba8495151b381202afb52ccf2b5343c3d92687da5507
582f65795e02543854af8a6075c8729651a686de191ab5eff24a5e2c7f3e31db3734e09de03bf183778644edbbbc42366794d13374664c5e7ba59fef21a67b92
4cff00499b61c9aa2b547aa9d3c6e4685fb5321a5fa9bf7ff2f0091686bf5bcd32bb6d60613a725c8d5ef06881ee59f558d5931406d9bb6f0397c54bfa4bd0f6
458f5f7dd7d309adfb2aefd6cd7e515dfebaa6ba694e65e363ebe6604ef173a78ec56f3cfb7eeb5743dd3f4912b73d3cddbb6d5180a3b655acf4ce227543b774
7458f474d3262dd33f1829bdb3c806036bbd5d9ae54ea9f61f5b2cf25de549b6df6876d978b4de8034ce55b784dddcaa1c9794c22f3c91e351f86775e68b8ad6
efbb26a38e81b8943e4c6fde1924bd85a95237f417f4c0905f1ee4de95bff5caa42ad23c651bc76f66b0cd3243ba37472f4c30bb68aca7c743a5a7ce9dddda4a
0a1b792cf0dadabca3f78dea16f12df9b903c5a8e3848d79b6760ee64b7fbd18b56ff50c69b42f4543e7873ed07cece81d17403b838b39246120752a3395d316
abcfdb621d16db1cf2c86b396a451fc24f3fcc22f9c2d59edc1f2b42f85a03e1031ea815094bd2d731c53e790e7ba7f78ccf976ccb523134dcdb67327c815328
5b7641128f6923ade75167a4d8b2d4d6be543d4309227f895a91b0f4f9702379673def317ae347fef1b22297731fb5226169787d2327d458b27b19a562e89fed
2fd6dfb3dbcd3eec73c545d641c2027ca50bc9dffcb56bf8ea5deec36ce5fe25ec970397dedceb0dfbe4d84f59dfbd59d1f75bbf3a6a451f026ed1fdaae03313
dbbb926a53c286eeb57ec5e5ce9ed0e9ea143e1f4d9084c3b4811aadd75dc04fa431a2c1304051b01c7f7d800b7873945795b276d49b7076b4e27a5f608d5656
0ef3a6a4122a48781cfaaccfe503f7716d0e0797e97966670a54126d193f28a09521aa8002c8b08f0eced3f3cc12500bfa1067d75c3e2839cf48ec0e0d6783cc
2c9dffda9b82323cffceb281052d9369b1cf43aabce8a8b5c81a3f8330cbe4d474d28d51e5a5a8b5bc9fbacaeba3f7780e1f296e562789dda13316dd7a5c81d3
81b965fca16b6548ec8b902a2f3afc49a3d6f27e32dc6ed5555c12bf1d09181aa63f64b0f78f4ced471d96b77170999e6796002f276a2de8813f69f8d0855acb
db3038fb7552f98274c15330579c762460e887376a439bd2f096fe10bef62525c4287df514b5167c919410a3f415c7b4811aadd7835acb20788007061e5eaf0d
69126b17a9040c1d474ede716736ea78fcc3b0df5457a8f4140c24d218d1a8b5e097027e228d1105072e516bf9873895e4c03b9f88d38258867e738fabc65b9a
9a9cbdbe1447336a21bf6ffeda751f7cd347ad05c70c0314408663f0a8a5fc03f412f495682d8865e8629b8a12ce5ed441f80738dbb7fa5b459822910d703a69
9aa6f53caa5456568846f1d48a624e9868c78a65e8f33b32f8c5dea8bb0fc07fd760c0896bd45ae48f143b96dada973086a8b50000c0f99d1982e255a21d2be2
38f480c640a8c09daa39f7e61e5c2c685cc65bd03cf9e3d8e6906a7c2f27c2337efa6113932fa4936f8c2eff13b5160000e074dd9abfb75cb91b5b4924119f32
39f12f7a3b0bc03600006243c3459eb19a21615e9f613df6eef4d2c686bdf4e75bbff809c180e3f1a050f715894b19f30326d50bf3fd81c50319821dd492b907
f70c1ffc799c76f86aef8c450f1dd75989b59414ae2ebcda752ba482848785a99cd32f7a3a0b8c8121d0c67094888f1cf70f9767b3b7a2ed30c4f19b198d6699
a855280e70fd376a15000070ff68f90d3603eb5122dea1afedca3f5c150e3682508078776048d7e6a885f1000000e2b01eab7c95e4a61c3d4265f86c0a86d50e
7d45dca7bc06be2fbf6ba0f3bfed28bb29470f33527d42fe55f876c88e244de50c80f992499790eecd871626dc04773fab417c65af7d9b7fa82a7c39f814d0f6
087f14764333010b6464c517a45622ee30dc106576c9584f8f2f5a0bb60693cb8dba6ac17f0013c351818722e3d3b5ce81ab671e6c819fcc3e65f3eb4711e78f
c794fb60998f7c0800c0ddfca5d945635d3d9e818bde2e4d77b49bbeb2361484567e0bd6827290217c155dcc8f1cbd69af367123507572304e69f61f5b2c42ad
423181fb2651ab0000bbdf301bba796a5b6a372ea64c7dbd3d49f61b51ab504ce01660d42a00c0ee37cc866eac7cbebd3d176d2787a5a8ae50e935bb62ac2f9d
1dd70470373b1e26c61b2b9e07b4df14fefb980d5d4fe37cde761e6d27a9366372b4afa2d53014c0439ceba770bcb1f80dbba1ef72486d5bd076d2ca687c85fe
7eb41a860256c6e32b51c7b9be8843c6e237cc866e98f88cd226b12d8da23179f8040bc302b41a8602300b145a0d0d56cf54db8a84ff3e66433f7bd8cc7b1988
b6935633cd6e1b58a0d53014b0b2471fe76715cdbc9741c27f1fb3a15b96b407f558a2eda4e9c871357adfa1d5301430d51857ad178c5643cb92f69d58fc86d9
d0dd5abd23fa4ea2ede46825dd5fd5a598f08f00321aa08f3356bf613634ef14df858ff8eea87a82b28d8c8b65ab8a8dea29f471e61de73bf1770bff7dcc8626
af276593f6a1ed64df46ee0fbc24b41a86027d1bd0c719abdf301b5aa353ed95ea06b49dfc4bd0f6650fb23a4b430798c71aad068d97d8fc86d9d0a3aee81c54
af42dbc9faaea7135a897168a98387388fbaa213a9fe48f8ef6336f4586b7df2c828b49dacbc5337fb45355a0d5849f93ccbbf54c9bcedd38de1a983ffe55eea
4fe20b957b533046304720d3b797ca3b759fbcc060266930761236bf6136b449d558aeae2dda4e96bfaea96e126bb3bbece1f9f2bbf89dafa6bcaee4960efe77
609a6097e08d302d086f7d4951febae651d31c34f1fa2f268fc67275ed84ff3e66439bcea4f2757f44dbc9cac6c756cd88c747b142d9443e463678f7f3e6c3ad
e65dc78569a14da7f355aff5bb9f6b44a807aae6484333acf922db38bd8de94cea0016bf61377419f59c2ee2a11cce1fcf9d3a16a3d58015bd1c1d96dae3773f
af1dde70b1a5569816ee4c2b6d6c784fd288b1eaa39bb5a4b2d902962f926d9cdec6f44fea39dd95c27f1fb3a18dacc6c4e8cc43dbc9375e7dbff5abd52d65ff
d58ab8b4b3f04c635a17521bc97bc965a4ff77bf894d38c72e30fff0b1fdc7799bf92fe27352f3eefcbf550d63d5f5ff1ab9cb743e95a22be1a9aebaa5ece656
653c54e232b21a73088bdf301b42bf4497ae818bbcf0718929bcc213a855088b7ac28874d5996b767e9665f7f1e0cf8b94ca36b123bf71dcdb9ff2bce34917f3
f5b4c1fffbb88a63d7caf13abded5cc2f7652ad5ea4d5706ffef777e9bd6bb4e9286dab873297c7cc416abdf30ef2954f318719cb21bc4030010afb9cba117fe
599d09b28121588f5689f0eccadc30cef94cee9aa243b50e759d8ddb5bbe829f5faccb5950167bf1931c50b6685cb77e8bd6eed7bcbe2ffb1fb56977aaf65a03
002603cdc1ed7c3aeb132fcb9b4b19f3bf112e0502566021390000f234157ffb0d08bb9918fb9fec70c0006eae27e7845a1d40db55b885b3ee33766babdce4b0
53b5a58c239b24f2a27f5fbd6641fc2c578bf7642a7aaad14cef24b569bffd0a08f796fbf67946da17fc58c39cbffc983414c278e2a126a2ebc939a156df0bbf
3d1622a215161e7008b064668102cd4ac439a1c3348eedb8b6e62c883c233765abc0b86a037fadb05fc041f045588e4fe1d6eae24cdd7c9fcaccda11ec8b2db5
759deced2dab797b781f0f7c333a52d740e399adfe9472a3aeafc9cb49b31c26b59acf1ce32cd578065e5b833a420000b0f07b8700cb3d603128c5729488a9c0
d8c94d3b3a74edfd57de8b413c350a3327356ae6868561ce9c44f02e465df342422ee2217352e1e1f3b601b1c65e86d1da6dc21f25e22801f56b03752dc443ee
10187a98970db516f906c6100f568688e631110d0d53e8d1bd5c4ed17061a3ab3db9472b4260094ad45ae40f18371843d45a000080eee5729276016b9a468858
e3b82b23dd946ccea1ee3e0000c0c2c0b09a2a6a2df2078c1b7e8a2baf8c7423d988b86c552c43db9458db5071f19b86c0c2c0b09a2a6a2df2018c15de0a2adb
94584fa562c8673718b10c3dcc96d24bbe4c5fe1728a2656a117c91236e7d84f594cf00670010fb5161cf3067001efef58e106e825e82bd15a90c0d4b12fd72b
6a168e920ac089f139a455a5ac1da8b5e017181f182bd45afec197eb153d4bacc4091230f42467f330433a200392a40b2d8b03ac71edbd2640f03315b5167ce1
bd2640f0f338dcd500270112509ee46c1e6a28d673bc042ca8b44c691cb8c5a20677d249a8a3f236f9d90f1ceb7cfcc6845926e3e8a10815b040727ef603c73a
5c4c9d0c866514dc4927432f89d38ec4eea96e9973c75bbba30ecbfb4957be31aabc145e4ed45ad0007fd278aef5ed963977bcf532f1db9198a1876baa5e5099
c2f4f77376cd4719987f075e4ef80717b516d9011fbae04f1ab596f7c3dce6e7e49a0ffd237e6b224e7dff1bbdd6afb8dcd9133a5d9dc2e7a30cd2ff02164e2e
e027d218d1b004256a4512e50de0021e7cedc3ddb3f23bd46865e5306faa558ca0506e8bdf9a845fe3a0ac888ffc7f5e721d4d7884035ee6f10f9ce3f60629d2
b835eccbf83f9ce3f606e1dfca1126fe6796644bcaca1009dfa121fd3afd5cfe6993e10b9c42d9b20e92a8c02ab4b074a7ea194a10596e16efc1896b38db87b7
29920fd3f0fa464ea8914abb0a85e42ba936a532d0a6d2ae4221ad4b5a1753e283d3e7e9778156304f71991a7e405e963a419d50b37c5939c937a6c4275fb256
8648e50e3d982f3c0299bfdccf2d2acaab1571ee071570612aac8318d2b5396a6182d925633d3d64b38f70e93d5cff9df7e37de3ba45f85919273cf366dacd35
5ff66b6ad4ded5d3a5d1bed40dddd2d161d1d34d9bb44cff60a4f4ce221b602139587dcbf7734f92fd46b3cbd2aaf302b7a9c625a6f00b4fc0cd6678d845223e
a50fd39b77068dd2d6ae5697caf3bdd40d0dc98cc9eba8f4f33dc45c96a42bed73c91258be08d622818532260f9f30d1b0c06a96d9ef06134d35c7d5e805c3e4
bfaa2729dbc8de30fd21cc1957dff5d4a2753fcc020553e7c07c23304903de26a5c5276e7b78ba77dba200476d2b29a6e89591a1215b03f63d4ab54afd2d7b7d
29ee0a4e12480fb8e4e848cc7713e995d23e974c0dfdbaab6f797fd9c423ae49fba7f28ef31760c9fb4b208f90fd483748118fb664790797486aeae4c3c87439
11ec52fe84c45d0c2d599e970015f9e689bb185ab2b13244a677e8c114f24a6a9e947a1a33d6c50fd1f5158a4d4a032b6ead87bdca548b8fa6caf2bcc8167cda
93a74ef88876b49049f33c884a038134387a9b49f33c207b2b4310af60f630763e32851bfe29c3ce6d0c5a2504e203afa38789f39129c8b2b5e06249feda787a
d44c3f26c3cfc9350fb5160251802be6e07544ab041786866c0c5ab967767eb83363869b81f8ad11c80678bd3606aedc331b173723642f851f268d7d7d6b99ca
16fbf0d2946f516b21783f476f333ff63ce061e27c14dd03c6bbe0d4d090427e49cd93524f236224045fa4b059a7d7d2e16b3d6a2d6f836b4343d8294d811d7a
0e8f56ed6775f04e602bc3482029c89b48374811f91689bb19dac69e8651daada815bd1f1c3d43ff1b307c8f18599f0797d097bb1ca7a5a05634b4a02f773941
4b79b435cb3bb804cf5686c8c11dfa5d320fe5b5576ef28d61ba27e9a1d6a2c8c4f9875ff46e5db4c351d74aa8b24678402e0d0d6969efb0e8e9f2f78d589156
937bb7e8566d3a6a458a005caf7c386ef7798f09a374b46bd435c56f5396c8b1a107931ffa40f3b1a3775c00ed8c036a2df24a926f4ca94fbe43e8f4aef1b818
80130d05313404ee653c677db5e98fd3bbeb0fafbe22c54cf78a4184a9ff2f4bae7f5eb1d870da3ab8710eb522715128430f06265438eb73f9c07d72f80fb139
59c49dfb6f980cbf05ae795f9e59faed0cbe5ae50855c9edb8c6030a6be8c1c075d819aeb76a2b2e329eedd7491d003cc00752d93a853b4880049459d4e0763a
c9edda5c736b77592ee6943d43c2d08311a40b9e82b90f736ac39ad2e29493fdefd8a75ec8de58ea895a9724a1d35d8ed3527c81d70fb30a272d300f31f4103f
679cbc30e40cfd2e6fee71d5784b8a6d2a4a38e1e70333068abd5393b3d7972e47ad4b5860018795516e249b249b62eba954e6305b4a2ff98af82dcb2384a1df
c380fa40a8c09d93f0a2b7b3e03eab3c87bded5a507e745558d6a682b04aa954d51606d7d8397bac22164639045a86cc604c76323e425d63a0a6f589728f28b5
481415c2d058600216c8e84d7bb5891bd14c6bbbd0dddd58f97c7b7b6e3d8db3aaedb7fa220eb96d4b83d533d5b6a26715cdbc97412d4bda77f64cecd6ea1dd1
778a7792efc2ff8ebc81944ddaa7d1a9f64a75fda82b3a07d51f8db5d6278f8c34a91adba76b676a47e5e91e352da526eaae30b21c7348679e7ea9ee720d8dbf
aba9622c413934210c4da050c8c15a0e0202e1210c4da0501086265028084313281484a109140ac2d0040ac5ff010ac4570076045faa00000025744558746461
74653a63726561746500323032362d31322d31325431373a30373a31392b30303a3030342a56ff0000002574455874646174653a6d6f6469667900323032362d
31322d31325431373a30373a31392b30303a30304577ee430000000049454e44ae426082}\par
\pard\plain\qj\fi709\sa113\f0\fs22{\f0\fs22 Fim da certid\'e3o.}\par
}
$rtf$);
END
$demo4$;

-- Fifth part: documents sent to the protocol division and still awaiting receipt there, so that
-- every demo login has documents to receive (1002 in 1344, 1003 in 1400, 1004 in 1356), to move
-- and, for 1002, to take back. Loads once: it stops when its first document is there.
DO $demo5$
DECLARE
    v_doc integer;
    v_t timestamp;
BEGIN
    IF EXISTS (SELECT 1 FROM tbldocumento WHERE strtitulo = 'MEMORANDO DE DEVOLUCAO Nº 77') THEN
        RAISE NOTICE 'demo data (fifth part) already loaded: nothing to do';
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM tblconfiguracao WHERE intsetorid = 1356) THEN
        RAISE EXCEPTION 'the first part of the demo data is missing';
    END IF;

    v_t := (current_date - 1) + time '15:10';
    v_doc := pg_temp.demo_documento(v_t, 1356, 1, 2, 1, 'MEMORANDO DE DEVOLUCAO Nº 77', NULL, 'N', 1002, 1012, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 MEMORANDO\par
De: Divis\''e3o de Distribui\''e7\''e3o\par
Para: Divis\''e3o de Protocolo Geral\par
\par
Devolvo os documentos recebidos para arquivamento.\par
}');
    PERFORM pg_temp.demo_despachar_documento(v_doc, v_t + interval '30 minutes', 1356, 1012, 1344,
            'Para arquivamento.');

    v_t := current_date + time '08:40';
    v_doc := pg_temp.demo_documento(v_t, 1356, 1, 7, 1, 'CERTIDAO DE TRAMITACAO Nº 78', NULL, 'N', NULL, 1012, '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}}
\viewkind4\uc1\pard\sa120\f0\fs22 CERTID\''c3O\par
Certifico a tramita\''e7\''e3o regular dos autos nesta divis\''e3o.\par
}');
    PERFORM pg_temp.demo_despachar_documento(v_doc, v_t + interval '10 minutes', 1356, 1012, 1344,
            'Para ciência.');

    PERFORM orvel_ajustar_sequencias();
END
$demo5$;
