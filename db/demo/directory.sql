-- Demo data of the embedded personnel directory (dba_comum): órgãos, work units (the same ids
-- and names as the application's sectors), job titles, employees (the same registration numbers
-- and names as the application's tblfuncionario) and a few protocols of the older protocol system.
-- Safe to run again: rows already present are kept as they are.

INSERT INTO dbo.tblorgao (intorgaoid, strorgao) VALUES
    (1, 'Tribunal de Justiça'),
    (2, 'Corregedoria-Geral da Justiça')
ON CONFLICT DO NOTHING;

INSERT INTO dbo.tblunidadetrabalho (intunidadetrabalhoid, strunidadetrabalho, intorganograma, intorgaoid) VALUES
    (1344, 'Divisão de Protocolo Geral', 11344, 1),
    (1313, 'Seção de Protocolo Administrativo', 11313, 1),
    (1356, 'Divisão de Distribuição', 11356, 1),
    (7, 'Gabinete da Presidência', 10007, 1),
    (1355, 'Gabinete da Corregedoria-Geral', 11355, 2),
    (1795, 'Seção de Arquivo Geral', 11795, 1),
    (1325, 'Coordenadoria de Auditoria Interna', 11325, 1),
    (1400, 'Secretaria da 1ª Câmara Cível', 11400, 1),
    (1401, 'Secretaria da 2ª Câmara Cível', 11401, 1),
    (1410, 'Secretaria da 1ª Câmara Criminal', 11410, 1),
    (1500, 'Diretoria-Geral', 11500, 1),
    (1510, 'Diretoria de Recursos Humanos', 11510, 1),
    (1520, 'Diretoria Financeira', 11520, 1),
    (1530, 'Diretoria de Informática', 11530, 1),
    (1540, 'Assessoria Jurídica da Presidência', 11540, 1),
    (1600, 'Divisão de Engenharia e Arquitetura', 11600, 1),
    (1610, 'Divisão de Material e Patrimônio', 11610, 1),
    (1620, 'Comissão Permanente de Licitação', 11620, 1),
    (2010, 'Divisão de Correições e Inspeções', 12010, 2),
    (2020, 'Assessoria Correicional', 12020, 2),
    (1999, 'Seção de Microfilmagem', 11999, 1),
    (1420, 'Secretaria da 2ª Câmara Criminal', 11420, 1)
ON CONFLICT DO NOTHING;

INSERT INTO dbo.tblcargo (intcargoid, strcargo) VALUES
    (1, 'Analista Judiciário'),
    (2, 'Técnico Judiciário'),
    (3, 'Auxiliar Judiciário'),
    (4, 'Diretor de Divisão'),
    (5, 'Assessor Jurídico'),
    (6, 'Secretário de Câmara'),
    (7, 'Diretor-Geral'),
    (8, 'Auditor Interno'),
    (9, 'Engenheiro Civil'),
    (10, 'Oficial de Justiça'),
    (11, 'Assessor de Gabinete'),
    (12, 'Coordenador')
ON CONFLICT DO NOTHING;

INSERT INTO dbo.tblfuncionario (intmatriculaid, strfuncionario, intunidadetrabalhoid, intcargoid) VALUES
    (1001, 'Ricardo Almeida Prado', 1325, 12),
    (1020, 'Cláudia Regina Moura', 1325, 8),
    (1002, 'Maria José da Conceição', 1344, 2),
    (1005, 'Antônio Carlos Ferreira', 1344, 3),
    (1006, 'Luíza D''Ávila Souza', 1344, 2),
    (1007, 'João Batista Nogueira', 1344, 4),
    (1008, 'Sebastião Rodrigues Lima', 1313, 2),
    (1009, 'Ana Cláudia Pereira', 1313, 3),
    (1004, 'Fernanda Ribeiro Lopes', 1356, 1),
    (1010, 'Márcio Antônio Teixeira', 1356, 2),
    (1011, 'Patrícia Gonçalves Dias', 1356, 1),
    (1012, 'Rogério Mendes Barbosa', 1356, 4),
    (1050, 'Beatriz Helena Sá', 1356, 2),
    (1013, 'Helena Cristina Araújo', 7, 11),
    (1014, 'Gustavo Henrique Siqueira', 7, 5),
    (1015, 'Vânia Lúcia Carvalho', 7, 2),
    (1016, 'Leonardo Fábio Cunha', 1355, 11),
    (1017, 'Simone Aparecida Rocha', 1355, 1),
    (1018, 'Wellington Santos Braga', 1355, 2),
    (1019, 'Raimundo Nonato Alves', 1795, 3),
    (1021, 'Edna Maria Fontes', 1795, 2),
    (1003, 'Paulo Henrique Vasconcelos', 1400, 2),
    (1022, 'Juliana Martins Freitas', 1400, 6),
    (1023, 'Denise Oliveira Campos', 1400, 2),
    (1024, 'Carlos Eduardo Pimentel', 1401, 6),
    (1025, 'Sandra Regina Bueno', 1401, 2),
    (1026, 'Marcelo Augusto Rezende', 1410, 6),
    (1027, 'Tânia Cristina Moraes', 1410, 2),
    (1028, 'Luiz Fernando Guimarães', 1500, 7),
    (1029, 'Adriana Queiroz Machado', 1500, 1),
    (1030, 'Rosângela Maria Duarte', 1510, 4),
    (1031, 'Fábio Júnior Camargo', 1510, 2),
    (1032, 'Kátia Fernandes Leão', 1510, 1),
    (1033, 'Eduardo Sérgio Monteiro', 1520, 4),
    (1034, 'Lúcia Helena Sampaio', 1520, 1),
    (1035, 'Thiago César Andrade', 1530, 1),
    (1036, 'Renata Cordeiro Melo', 1530, 2),
    (1037, 'Alexandre Magno Peixoto', 1540, 5),
    (1038, 'Cristiane Vieira Lacerda', 1540, 5),
    (1039, 'Jorge Luís Magalhães', 1600, 9),
    (1040, 'Mônica Batista Rangel', 1600, 2),
    (1041, 'Valdir Pereira Coelho', 1610, 4),
    (1042, 'Silvana Torres Arruda', 1610, 2),
    (1043, 'Roberto Carlos Figueira', 1620, 12),
    (1044, 'Eliane Farias Porto', 1620, 1),
    (1045, 'Francisco de Assis Lobo', 2010, 4),
    (1046, 'Mariana Castro Valadares', 2010, 1),
    (1047, 'Daniela Prates Fonseca', 2020, 5),
    (1048, 'Otávio Augusto Tavares', 2020, 10),
    (1049, 'Geraldo Magela Pinto', 1999, 3)
ON CONFLICT DO NOTHING;

-- A retired employee: in the personnel system, no longer in the directory view.
INSERT INTO dbo.tblfuncionario (intmatriculaid, strfuncionario, intunidadetrabalhoid, intcargoid, bolativo)
VALUES (900, 'Osvaldo Quintino Leite', 1795, 3, false)
ON CONFLICT DO NOTHING;

-- Lumbra SG: document types and protocols addressed to work units. Dates are relative to the
-- day of loading, so that the report "Processos a cadastrar por setor" has rows for recent periods.
INSERT INTO dbo.tbltipodocumento (pktipodocumento, txdescricao) VALUES
    (1, 'Ofício'),
    (2, 'Requerimento'),
    (3, 'Memorando'),
    (4, 'Petição'),
    (5, 'Representação')
ON CONFLICT DO NOTHING;

INSERT INTO dbo.tblprotocolo (pkprotocolo, fktipodocumento, txnumerodocumento, txemitente, fkcomarca,
        fkorgaoorigem, fkorgaodestino, fkmatricula, txresumo, dtenvio, txassunto, txgerarprocesso) VALUES
    ('20250101', 2, 's/n', 'José Raimundo dos Santos', 1, '10001', '11344', '1001', 'Requer certidão de tempo de serviço para fins de aposentadoria.', localtimestamp(0) - interval '2 days', 'A', 0),
    ('20250102', 1, '123/2025', 'Município de Anápolis', 2, '10001', '11344', '1002', 'Solicita cessão de servidor para o fórum local.', localtimestamp(0) - interval '3 days', 'A', 0),
    ('20250103', 4, '45/2025', 'Joana D''Arc Conceição', 1, '10001', '11344', '1003', 'Reclamação sobre demora no andamento de feito.', localtimestamp(0) - interval '5 days', 'A', 0),
    ('20250104', 3, '12/2025', 'Diretoria Financeira', 1, '10001', '11400', '1004', 'Encaminha relatório de diárias do trimestre.', localtimestamp(0) - interval '8 days', 'A', 1),
    ('20250105', 2, 's/n', 'Francisca Maria de Jesus', 1, '10001', '11344', '1001', 'Pedido de licença-prêmio.', localtimestamp(0) - interval '12 days', 'A', 0),
    ('20250106', 5, '7/2025', 'Ordem dos Advogados do Brasil – Seção Goiás', 1, '10001', '11355', '1002', 'Representação contra serventuário.', localtimestamp(0) - interval '20 days', 'A', 0),
    ('20250107', 1, '88/2025', 'Sindicato dos Servidores do Poder Judiciário de Goiás', 1, '10001', '11344', '1003', 'Solicita informações sobre progressão funcional.', localtimestamp(0) - interval '25 days', 'A', 0),
    ('20250108', 2, 's/n', 'Manoel Messias Ribeiro', 1, '10001', '11344', '1004', 'Requer averbação de tempo de serviço.', localtimestamp(0) - interval '40 days', 'B', 0)
ON CONFLICT DO NOTHING;

-- Already registered as a process: left out of the report.
INSERT INTO dbo.tblprotocolorecebido (pkprotocolo) VALUES ('20250105') ON CONFLICT DO NOTHING;
